#pragma once

#include "editor/ParameterDrawer.h"
#include "look/CachedGradientFill.h"
#include "look/ScaledDrawableCache.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_audio_utils/juce_audio_utils.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

// The scrolling level history. The processor owns it for its whole life and feeds it
// from the audio thread whether or not a window shows it; the main panel only adopts it.
class VantrelDbViewerComponent final : public juce::AudioVisualiserComponent
{
public:
    static constexpr int maxHistoryLength = 1024;
    static constexpr int samplesPerPoint = 2048;

    // One history ring. The audio thread is the only writer of the points and the
    // counters; the message thread reads them while painting and sets the active length.
    // Storage never changes size, so a length change can never pull memory from under
    // the writer.
    class ChannelInfo
    {
    public:
        ChannelInfo (VantrelDbViewerComponent& owner, int size);

        // Audio thread.
        void pushSample (float sample) noexcept;
        // As many pushSample calls, one per sample (or `numSamples` of the one value).
        void pushSamples (const float* samples, int numSamples) noexcept;
        void pushRepeated (float sample, int numSamples) noexcept;
        void resetSubSampleCounter() noexcept;

        // Message thread. Points appended by a longer length read {0, 0}.
        void setSize (int newSize) noexcept;

        [[nodiscard]] int getSize() const noexcept;
        // The most recently completed point, inside the active length.
        [[nodiscard]] int getNextSample() const noexcept;
        [[nodiscard]] int getSubSample() const noexcept;
        [[nodiscard]] juce::Range<float> getLevel (int index) const noexcept;
        [[nodiscard]] float getLevelEnd (int index) const noexcept;

    private:
        template <typename RangeOfRun, typename SampleAt>
        void pushBlock (int numSamples, RangeOfRun rangeOfRun, SampleAt sampleAt) noexcept;
        void completePoint (float sample) noexcept;

        struct Level
        {
            std::atomic<float> start { 0.0f }, end { 0.0f };
        };

        VantrelDbViewerComponent& owner;
        std::array<Level, maxHistoryLength> levels;
        juce::Range<float> value; // audio thread only
        std::atomic<int> nextSample { 0 }, subSample { 0 };
        std::atomic<int> size;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelInfo)
    };

    explicit VantrelDbViewerComponent (juce::RangedAudioParameter* screenSpeedParameter);
    ~VantrelDbViewerComponent() override;

    // The base's colours; the display also keeps the background, over which it lays its
    // panel image once.
    void setColours (juce::Colour background, juce::Colour waveform) noexcept;

    // The base keeps its repaint timer private; the processor sets the period. The timer
    // only runs while a window that is on screen holds the display, so that an instance
    // without a window (or with a hidden one) costs its message thread nothing; the
    // history keeps recording all the same.
    void startTimer (int intervalMs) noexcept;
    [[nodiscard]] int getTimerInterval() const noexcept { return tickIntervalMs; }
    [[nodiscard]] bool isTicking() const noexcept;

    // Message thread: told by the window that holds the display when it leaves or comes
    // back onto the screen. Back on screen, the display repaints at once.
    void setWindowOnScreen (bool onScreen);

    // Arguments: the four drawn parameters, then their four visibility switches.
    void setupParameterDrawers (juce::RangedAudioParameter* treshold,
                                juce::RangedAudioParameter* ratio,
                                juce::RangedAudioParameter* attack,
                                juce::RangedAudioParameter* release,
                                juce::RangedAudioParameter* tresholdVisible,
                                juce::RangedAudioParameter* ratioVisible,
                                juce::RangedAudioParameter* attackVisible,
                                juce::RangedAudioParameter* releaseVisible);

    void setupTresholdDrawer (juce::RangedAudioParameter& drawn, juce::RangedAudioParameter& visibility);
    void setupRatioDrawer (juce::RangedAudioParameter& drawn, juce::RangedAudioParameter& visibility);
    void setupAttackDrawer (juce::RangedAudioParameter& drawn, juce::RangedAudioParameter& visibility);
    void setupReleaseDrawer (juce::RangedAudioParameter& drawn, juce::RangedAudioParameter& visibility);

    // Message thread: the "ScreenSpeed" value in points, truncated.
    void setHistoryLength (float value);
    [[nodiscard]] int getHistoryLength() const noexcept { return historyLength; }

    // Audio thread.
    void resetSubSampleCounters() noexcept;
    void pushInputBuffer (const juce::AudioBuffer<float>& buffer) noexcept;
    void pushOutputBuffer (const juce::AudioBuffer<float>& buffer) noexcept;

    // In set-up order: threshold, ratio, attack, release; null before the set-up.
    [[nodiscard]] const ParameterDrawer* getDrawer (int index) const noexcept;
    [[nodiscard]] juce::Colour getGridColour() const noexcept { return gridColour; }

    void paintChannel (juce::Graphics& g,
                       juce::Rectangle<float> area,
                       const juce::Range<float>* levels,
                       int numLevels,
                       int nextSample) override;

    juce::OwnedArray<ChannelInfo> inputHistory;
    juce::OwnedArray<ChannelInfo> outputHistory;
    juce::OwnedArray<ChannelInfo> tresholdHistory;
    juce::OwnedArray<ChannelInfo> ratioHistory;
    juce::OwnedArray<ChannelInfo> attackHistory;
    juce::OwnedArray<ChannelInfo> releaseHistory;

private:
    // What a paint draws, besides the component's size and colours (which repaint on their
    // own): where the level rings stand, and which parameter lines show.
    using DrawnState = std::array<int, 5>;
    [[nodiscard]] DrawnState captureDrawnState() const noexcept;

    void timerCallback() override;
    void parentHierarchyChanged() override;
    void updateTicking();

    static void pushBuffer (juce::OwnedArray<ChannelInfo>& list, const juce::AudioBuffer<float>& buffer) noexcept;

    std::unique_ptr<juce::ParameterAttachment> makeVisibilityAttachment (juce::RangedAudioParameter& visibility,
                                                                         ParameterDrawer& drawer);
    void buildLevelPath (const ChannelInfo& record, float w, float h, juce::Path& path) const;
    // Leaves out of the clip the rows that the opaque output area, still to be filled with
    // this path, covers whole: whatever is painted there first is painted over.
    void excludeCoveredRows (juce::Graphics& g, const juce::Path& outputArea, float w, float h);
    void paintParameterLines (juce::Graphics& g, int ringSize, int next, float w, float h);
    void paintGrid (juce::Graphics& g, float w, float h) const;

    const float minDb = -39.8f;
    const float maxDb = 3.0f;
    int historyLength = maxHistoryLength;
    juce::RangedAudioParameter* screenSpeed;
    juce::ParameterAttachment screenSpeedAttachment;

    std::unique_ptr<juce::ParameterAttachment> tresholdVisibilityAttachment;
    std::unique_ptr<juce::ParameterAttachment> attackVisibilityAttachment;
    std::unique_ptr<juce::ParameterAttachment> ratioVisibilityAttachment;
    std::unique_ptr<juce::ParameterAttachment> releaseVisibilityAttachment;

    std::unique_ptr<ParameterDrawer> tresholdDrawer;
    std::unique_ptr<ParameterDrawer> ratioDrawer;
    std::unique_ptr<ParameterDrawer> attackDrawer;
    std::unique_ptr<ParameterDrawer> releaseDrawer;

    const juce::Drawable* backgroundDrawable = nullptr;
    juce::Colour gridColour;
    juce::Colour backgroundColour = juce::Colours::black; // the base's until set

    DrawnState repaintedState {};
    int tickIntervalMs = 0;
    bool windowOnScreen = true;
    // Scaling the drawable is most of a paint. Both it and the buffered picture are
    // dropped while no window shows the display.
    ScaledDrawableCache scaledBackground;
    CachedGradientFill outputAreaFill;

    // Reused by every paint so that painting does not reallocate.
    juce::Path levelPath;
    juce::Path outputPath;
    juce::Path linePath;
    std::vector<float> lowestTopPerColumns;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantrelDbViewerComponent)
};
