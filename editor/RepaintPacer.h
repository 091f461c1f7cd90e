#pragma once

#include "platform/RepaintHandOver.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Holds back the repaints of one component and of everything inside it, and hands them
// on to its parent merged, at most once per display frame. It sits in the component's
// cached-image slot, where every repaint of the component or of a descendant ends before
// it climbs further; above it, a window's OpenGL context would otherwise render a frame
// for each repaint as soon as it arrives, as fast as the driver lets it. The component
// is painted directly, with nothing cached. Where the display's vertical-blank signal
// fails, a RepaintHandOver takes the window's repaints on to the system. Message thread
// (or with its lock held).
class RepaintPacer final : public juce::CachedComponentImage,
                           private juce::Timer
{
public:
    // About one frame of a 60 Hz display.
    static constexpr int frameIntervalMs = 16;

    // paced: the component whose cached-image slot takes this object and owns it.
    explicit RepaintPacer (juce::Component& paced);
    ~RepaintPacer() override;

    void paint (juce::Graphics& g) override;
    bool invalidateAll() override;
    bool invalidate (const juce::Rectangle<int>& area) override;
    void releaseResources() override;

    // While held (the window is off screen) repaints only gather; on release the whole
    // component is handed on once, so that the window shows what changed meanwhile.
    void setHeld (bool shouldHold);
    [[nodiscard]] bool isHeld() const noexcept { return held; }

    // How many times repaints were handed on to the parent.
    [[nodiscard]] int getFramesHandedOn() const noexcept { return framesHandedOn; }
    // How many times the window's repaints went to the system past a silent vertical blank.
    [[nodiscard]] int getHandOversToTheSystem() const noexcept { return handOver.getHandOvers(); }

private:
    void timerCallback() override;
    void handOn();

    // Beyond this many separate rectangles a frame repaints their bounds instead.
    static constexpr int maxRectangles = 32;

    juce::Component& component;
    juce::RectangleList<int> pending;
    platform::RepaintHandOver handOver { component };
    int framesHandedOn = 0;
    bool held = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RepaintPacer)
};
