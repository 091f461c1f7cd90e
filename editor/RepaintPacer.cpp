#include "editor/RepaintPacer.h"

#include <utility>

RepaintPacer::RepaintPacer (juce::Component& paced) : component (paced) {}

RepaintPacer::~RepaintPacer()
{
    stopTimer();
}

void RepaintPacer::paint (juce::Graphics& g)
{
    component.paintEntireComponent (g, false);
}

bool RepaintPacer::invalidateAll()
{
    return invalidate (component.getLocalBounds());
}

bool RepaintPacer::invalidate (const juce::Rectangle<int>& area)
{
    pending.add (area.getIntersection (component.getLocalBounds()));
    if (pending.getNumRectangles() > maxRectangles)
        pending = pending.getBounds();

    if (held)
        return false;

    // After a quiet frame the first repaint goes on at once; the timer then hands on
    // whatever gathers during each following frame, and stops at the first quiet one.
    if (! isTimerRunning())
    {
        handOn();
        startTimer (frameIntervalMs);
    }

    // The parent hears of it from handOn, not from the caller.
    return false;
}

void RepaintPacer::setHeld (bool shouldHold)
{
    if (held == shouldHold)
        return;

    held = shouldHold;
    if (held)
    {
        stopTimer();
        return;
    }

    pending.clear();
    invalidateAll();
}

void RepaintPacer::releaseResources()
{
    stopTimer();
    pending.clear();
}

void RepaintPacer::timerCallback()
{
    if (pending.isEmpty())
        stopTimer();
    else
        handOn();
}

void RepaintPacer::handOn()
{
    if (pending.isEmpty())
        return;

    const auto areas = std::exchange (pending, {});
    if (auto* parent = component.getParentComponent())
    {
        ++framesHandedOn;
        for (const auto& area : areas)
            parent->repaint (parent->getLocalArea (&component, area));
        handOver.repaintsPending();
    }
}
