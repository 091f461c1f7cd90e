#include "platform/RepaintHandOver.h"

#include <utility>

namespace platform
{
RepaintHandOver::RepaintHandOver (juce::Component& content, VerticalBlank signal) : component (content)
{
    component.addComponentListener (this);
    if (signal == VerticalBlank::listen)
        vBlank = juce::VBlankAttachment (&component, [this]
        { lastVBlankMs = juce::Time::getMillisecondCounterHiRes(); });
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

bool RepaintHandOver::signalIsSilent (double nowMs) const noexcept
{
    return nowMs - lastVBlankMs > 2.0 * frameIntervalMs;
}

void RepaintHandOver::timerCallback()
{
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
