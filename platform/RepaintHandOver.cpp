#include "platform/RepaintHandOver.h"

#include <algorithm>
#include <utility>

namespace platform
{
RepaintHandOver::RepaintHandOver (juce::Component& content, VerticalBlank signal) : component (content)
{
    component.addComponentListener (this);
    if (signal == VerticalBlank::listen)
        vBlank = juce::VBlankAttachment (&component, [this] { heardVBlank(); });
}

RepaintHandOver::~RepaintHandOver()
{
    stopTimer();
    if (! contentGone)
        component.removeComponentListener (this);
}

void RepaintHandOver::componentBeingDeleted (juce::Component&)
{
    // A component's listeners go before its cached image: let go of everything while they
    // are still there.
    contentGone = true;
    stopTimer();
    vBlank = juce::VBlankAttachment();
    component.removeComponentListener (this);
}

void RepaintHandOver::repaintsPending()
{
    if (contentGone)
        return;

    moreSinceLastTick = true;
    // Silence is counted from the first repaint when the signal has not come yet.
    if (lastVBlankMs == 0.0)
        lastVBlankMs = juce::Time::getMillisecondCounterHiRes();
    if (! isTimerRunning())
        startTimer (frameIntervalMs);
}

void RepaintHandOver::heardVBlank()
{
    const auto now = juce::Time::getMillisecondCounterHiRes();
    // A display slower than 60 Hz spaces its signals further apart; longer gaps are the signal
    // failing, not a frame.
    if (const auto interval = now - lastVBlankMs; lastVBlankMs > 0.0 && interval < 100.0)
        vBlankIntervalMs = interval;
    lastVBlankMs = now;
    ticksSinceVBlank = 0;
}

bool RepaintHandOver::signalIsSilent (double nowMs) const noexcept
{
    // Two of this object's frames without a signal, so that a message thread that stalled
    // (and made both late) does not count as silence.
    return ticksSinceVBlank >= 2 && nowMs - lastVBlankMs > 2.0 * std::max ((double) frameIntervalMs, vBlankIntervalMs);
}

void RepaintHandOver::timerCallback()
{
    ticksSinceVBlank = std::min (ticksSinceVBlank + 1, 2);

    // Stops at the first frame without new repaints, and waits for the next.
    if (! std::exchange (moreSinceLastTick, false))
        stopTimer();

    // The repaints of the last frame were handed on by the peer itself when the signal came;
    // otherwise they are handed over here, never from inside a repaint call. Painting runs
    // the window's messages, which may close it and this object with it: nothing follows.
    if (signalIsSilent (juce::Time::getMillisecondCounterHiRes()))
    {
        if (auto* peer = component.getPeer())
        {
            ++handOvers;
            peer->performAnyPendingRepaintsNow();
        }
    }
}
} // namespace platform
