#pragma once

#include "engine/ParameterSet.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

// Parameters that the audio thread writes itself (the automatic modes' controls). The host
// hears of each write at once, through the callback it gave the plug-in; the parameter's
// listeners (attachments, controls, the parameter tree) hear of it on the message thread,
// where one timer shared by every instance in the process passes on the latest value of each
// parameter written since its last tick. So a write takes no lock, posts no message and wakes
// no thread.
class AutomationEcho
{
public:
    static constexpr int maxParameters = 8;

    using HostCallback = std::function<juce::pointer_sized_int (juce::int32, juce::int32, juce::pointer_sized_int, void*, float)>;

    AutomationEcho();
    ~AutomationEcho();

    // Construction only. Answers the parameter's slot.
    int add (juce::RangedAudioParameter& parameter);

    // Before the first block (the framework hands the callback over right after construction).
    void setHostCallback (HostCallback callback);

    // Audio thread: sets the normalised value and tells the host. Answers the parameter's
    // normalised value after the write, as its getValue would.
    float write (int slot, float normalised) noexcept;

    // Audio thread, once per block after its writes: marks the parameters written since the
    // last call for the listeners, in one locked operation rather than one per write.
    void publish() noexcept;

    // Message thread: the listeners of every parameter written since the last call hear of its
    // current value.
    void deliver();

    // The shared timer delivers while `isShown` answers true, that is while the values are on
    // screen; otherwise the writes wait for the next window. The listeners then are the
    // parameter tree, which nothing reads, and the engine, which follows its own writes
    // without them: delivering would only keep the message thread busy.
    // The first call, after the last add, registers the echo with the timer; later calls come
    // from the message thread.
    void setShownCheck (std::function<bool()> isShown);

    // The shared timer's tick; answers whether the values are on screen.
    bool tick();

    // Message thread, for a listener called by deliver: whether it is hearing of the value the
    // audio thread itself wrote last into that slot (not one that someone else set since).
    [[nodiscard]] bool isDeliveringOwnWrite (int slot) const noexcept { return slot >= 0 && deliveringOwnWriteSlot == slot; }

private:
    std::array<juce::RangedAudioParameter*, maxParameters> parameters {};
    std::array<std::optional<ParameterReader>, maxParameters> readers {};
    std::array<std::atomic<float>, maxParameters> written {};
    int numParameters = 0;
    std::atomic<unsigned> pending { 0 };
    unsigned unpublished = 0; // audio thread

    HostCallback host;
    std::function<bool()> shown;
    std::atomic<bool> hasHost { false };

    int deliveringOwnWriteSlot = -1;
    bool registered = false; // with the shared timer, by setShownCheck

    JUCE_DECLARE_NON_COPYABLE (AutomationEcho)
};
