#include "engine/AutomationEcho.h"

#include "platform/HostAutomation.h"

#include <algorithm>
#include <new>
#include <utility>
#include <vector>

namespace
{
// The listeners follow at this rate while the values are on screen; the host hears of every
// block's write regardless. With no window anywhere, the timer only looks for one, slowly.
constexpr int deliveryIntervalMs = 16;
constexpr int lookForWindowIntervalMs = 250;

// One timer for every instance in the process, running while any instance is registered. It
// is never destroyed: an instance released on another thread just as a tick falls due cannot
// take the timer away from under the call, and a process that ends with instances alive takes
// no lock at its exit. With no instance left it holds no memory of the heap.
class Ticker final : private juce::Timer
{
public:
    static Ticker& get()
    {
        alignas (Ticker) static unsigned char storage[sizeof (Ticker)];
        static Ticker* const ticker = new (storage) Ticker();
        return *ticker;
    }

    // Runs `change` under the lock, so that no tick sees it half done, and registers the echo.
    template <typename Change>
    void update (AutomationEcho& echo, Change&& change)
    {
        const juce::ScopedLock lock (echoesLock);
        change();
        if (std::find (echoes.begin(), echoes.end(), &echo) == echoes.end())
            echoes.push_back (&echo);
        if (! isTimerRunning())
            startTimer (lookForWindowIntervalMs);
    }

    // Waits for a tick under way on another thread.
    void remove (AutomationEcho& echo)
    {
        const juce::ScopedLock lock (echoesLock);
        echoes.erase (std::remove (echoes.begin(), echoes.end(), &echo), echoes.end());
        if (echoes.empty())
        {
            stopTimer();
            std::vector<AutomationEcho*>().swap (echoes); // nothing left for an unload to lose
        }
    }

private:
    Ticker() = default;

    void timerCallback() override
    {
        // By index: a listener may close an instance meanwhile.
        const juce::ScopedLock lock (echoesLock);
        if (echoes.empty())
        {
            stopTimer(); // the last one went after this call was due
            return;
        }

        bool anyShown = false;
        for (size_t i = 0; i < echoes.size(); ++i)
            anyShown = echoes[i]->tick() || anyShown;

        if (const int interval = anyShown ? deliveryIntervalMs : lookForWindowIntervalMs; interval != getTimerInterval())
            startTimer (interval);
    }

    juce::CriticalSection echoesLock; // never taken by the audio thread
    std::vector<AutomationEcho*> echoes;
};
} // namespace

AutomationEcho::AutomationEcho() = default;

AutomationEcho::~AutomationEcho()
{
    if (registered)
        Ticker::get().remove (*this);
}

int AutomationEcho::add (juce::RangedAudioParameter& parameter)
{
    jassert (numParameters < maxParameters);
    const int slot = numParameters++;
    parameters[(size_t) slot] = &parameter;
    readers[(size_t) slot].emplace (parameter);
    written[(size_t) slot].store (parameter.getValue());
    return slot;
}

void AutomationEcho::setHostCallback (HostCallback callback)
{
    host = std::move (callback);
    hasHost.store (host != nullptr, std::memory_order_release);
}

float AutomationEcho::write (int slot, float normalised) noexcept
{
    auto& parameter = *parameters[(size_t) slot];
    parameter.setValue (normalised);
    const float stored = readers[(size_t) slot]->getValue();
    written[(size_t) slot].store (stored, std::memory_order_relaxed);
    unpublished |= 1u << slot;

    if (hasHost.load (std::memory_order_acquire))
        platform::automateHost (host, parameter.getParameterIndex(), normalised);
    return stored;
}

void AutomationEcho::publish() noexcept
{
    if (unpublished != 0)
        pending.fetch_or (std::exchange (unpublished, 0u), std::memory_order_release);
}

void AutomationEcho::setShownCheck (std::function<bool()> isShown)
{
    // The timer hears of this echo only now, with its parameters and its check in place: an
    // instance made on a host's thread while the timer ticks for others is not read half made.
    Ticker::get().update (*this, [&] { shown = std::move (isShown); });
    registered = true;
}

bool AutomationEcho::tick()
{
    const bool isShown = shown != nullptr && shown();
    if (isShown)
        deliver();
    return isShown;
}

void AutomationEcho::deliver()
{
    const auto slots = pending.exchange (0, std::memory_order_acquire);

    for (int slot = 0; slot < numParameters; ++slot)
    {
        if ((slots & (1u << slot)) == 0)
            continue;

        auto& parameter = *parameters[(size_t) slot];
        const float value = parameter.getValue();

        // The host has had this value from the audio thread; the framework's wrapper, among
        // the listeners, would send it again.
        const platform::ScopedFrameworkAutomationMute mute (parameter.getParameterIndex());
        deliveringOwnWriteSlot = value == written[(size_t) slot].load (std::memory_order_relaxed) ? slot : -1;
        parameter.sendValueChangedMessageToListeners (value);
        deliveringOwnWriteSlot = -1;
    }
}
