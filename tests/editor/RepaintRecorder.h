#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Sits in a test window's cached-image slot, where a real window's OpenGL context would,
// and hears every repaint that reaches the window.
class RepaintRecorder final : public juce::CachedComponentImage
{
public:
    explicit RepaintRecorder (juce::Component& owner) : component (owner) {}

    void paint (juce::Graphics& g) override { component.paintEntireComponent (g, false); }
    bool invalidateAll() override { return invalidate (component.getLocalBounds()); }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        ++count;
        areas.add (area);
        return false;
    }
    void releaseResources() override {}

    void clear()
    {
        count = 0;
        areas.clear();
    }

    int count = 0;
    juce::RectangleList<int> areas;

private:
    juce::Component& component;
};
