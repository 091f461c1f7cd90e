#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace platform
{
// Makes sure a window's repaints reach the screen where the display's vertical-blank signal
// never comes. The framework's Windows window keeps each repaint pending until that signal
// arrives, and some systems never deliver it (Wine; displays without a DXGI output): their
// windows show a first frame and nothing after. While repaints keep coming and the signal
// has been silent for two display frames (two of its own and two of the display's), this
// hands the window's pending repaints to the system itself, at most once per display frame.
// Where the signal comes it does nothing.
// Message thread only.
class RepaintHandOver final : private juce::Timer,
                              private juce::ComponentListener
{
public:
    // About one frame of a 60 Hz display.
    static constexpr int frameIntervalMs = 16;

    enum class VerticalBlank
    {
        listen,
        ignore // as if the signal never came: tests of systems where it fails
    };

    // content: any component inside the window. It may go first (this object may live in its
    // cached-image slot): from then on nothing is handed over.
    explicit RepaintHandOver (juce::Component& content, VerticalBlank signal = VerticalBlank::listen);
    ~RepaintHandOver() override;

    // Repaints inside the window have gone to its peer.
    void repaintsPending();

    // How many times pending repaints were handed to the system.
    [[nodiscard]] int getHandOvers() const noexcept { return handOvers; }

private:
    void timerCallback() override;
    void componentBeingDeleted (juce::Component&) override;
    void heardVBlank();
    [[nodiscard]] bool signalIsSilent (double nowMs) const noexcept;

    juce::Component& component;
    juce::VBlankAttachment vBlank;
    double lastVBlankMs = 0.0, vBlankIntervalMs = 0.0;
    int ticksSinceVBlank = 0;
    bool moreSinceLastTick = false;
    bool contentGone = false;
    int handOvers = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RepaintHandOver)
};
} // namespace platform
