#include "editor/VantrelDbViewerComponent.h"

#include "look/LookResources.h"

#include <cmath>

namespace
{
// The output area's gradient runs from its dark base brightened by half at the top.
const juce::Colour outputAreaBottomColour { 0xFF232527 };
const juce::Colour outputAreaOutlineColour { 0xB2E3E3E3 };

const juce::PathStrokeType onePixelStroke { 1.0f, juce::PathStrokeType::mitered, juce::PathStrokeType::butt };

// Nearest whole number, halves away from zero.
float roundHalfAway (float x) noexcept
{
    return std::round (x);
}
} // namespace

//==============================================================================
VantrelDbViewerComponent::ChannelInfo::ChannelInfo (VantrelDbViewerComponent& ownerToUse, int initialSize)
    : owner (ownerToUse),
      size (juce::jlimit (1, maxHistoryLength, initialSize))
{
}

void VantrelDbViewerComponent::ChannelInfo::pushSample (float sample) noexcept
{
    // The audio thread is the counter's only writer, so a plain load and store make the
    // decrement; a locked read-modify-write would cost several times more per sample.
    const auto remaining = subSample.load (std::memory_order_relaxed) - 1;
    subSample.store (remaining, std::memory_order_relaxed);
    if (remaining > 0)
    {
        value = value.getUnionWith (sample);
        return;
    }

    completePoint (sample);
}

void VantrelDbViewerComponent::ChannelInfo::pushSamples (const float* samples, int numSamples) noexcept
{
    pushBlock (
        numSamples,
        [samples] (int from, int count) { return juce::FloatVectorOperations::findMinAndMax (samples + from, count); },
        [samples] (int index) { return samples[index]; });
}

void VantrelDbViewerComponent::ChannelInfo::pushRepeated (float sample, int numSamples) noexcept
{
    pushBlock (
        numSamples,
        [sample] (int, int) { return juce::Range<float> (sample, sample); },
        [sample] (int) { return sample; });
}

// The same points as pushing every sample on its own, but a run of samples that only
// widens the current point is taken as one range: the per-sample cost is what dominates
// a block when the history is fed sample by sample.
template <typename RangeOfRun, typename SampleAt>
void VantrelDbViewerComponent::ChannelInfo::pushBlock (int numSamples, RangeOfRun rangeOfRun, SampleAt sampleAt) noexcept
{
    auto counter = subSample.load (std::memory_order_relaxed);

    for (int i = 0; i < numSamples;)
    {
        if (const auto run = juce::jlimit (0, numSamples - i, counter - 1); run > 0)
        {
            const auto range = rangeOfRun (i, run);
            value = juce::Range<float> (juce::jmin (range.getStart(), value.getStart()),
                                        juce::jmax (range.getEnd(), value.getEnd()));
            counter -= run;
            i += run;
            continue;
        }

        completePoint (sampleAt (i++));
        counter = subSample.load (std::memory_order_relaxed);
    }

    subSample.store (counter, std::memory_order_relaxed);
}

void VantrelDbViewerComponent::ChannelInfo::completePoint (float sample) noexcept
{
    // The active length may have shrunk under the write index: wrap at or past the end.
    const auto length = size.load (std::memory_order_acquire);
    auto current = nextSample.load (std::memory_order_relaxed);
    if (current >= length)
        current = 0;
    auto next = current + 1;
    if (next >= length)
        next = 0;

    auto& level = levels[(size_t) next];
    level.start.store (value.getStart(), std::memory_order_relaxed);
    level.end.store (value.getEnd(), std::memory_order_relaxed);
    nextSample.store (next, std::memory_order_release);

    subSample.store (owner.getSamplesPerBlock(), std::memory_order_relaxed);
    value = juce::Range<float> (sample, sample);
}

void VantrelDbViewerComponent::ChannelInfo::resetSubSampleCounter() noexcept
{
    subSample.store (0, std::memory_order_relaxed);
}

void VantrelDbViewerComponent::ChannelInfo::setSize (int newSize) noexcept
{
    newSize = juce::jlimit (1, maxHistoryLength, newSize);
    const auto oldSize = size.load (std::memory_order_relaxed);

    // Cleared before they become part of the ring; the writer stays below the old length
    // until it sees the new one.
    for (auto i = oldSize; i < newSize; ++i)
    {
        levels[(size_t) i].start.store (0.0f, std::memory_order_relaxed);
        levels[(size_t) i].end.store (0.0f, std::memory_order_relaxed);
    }

    size.store (newSize, std::memory_order_release);

    // A write index past the new end restarts at 0. Should the writer store an old index
    // meanwhile, it wraps by itself at its next point.
    auto current = nextSample.load (std::memory_order_relaxed);
    while (current >= newSize && ! nextSample.compare_exchange_weak (current, 0, std::memory_order_relaxed))
    {
    }
}

int VantrelDbViewerComponent::ChannelInfo::getSize() const noexcept
{
    return size.load (std::memory_order_acquire);
}

int VantrelDbViewerComponent::ChannelInfo::getNextSample() const noexcept
{
    const auto next = nextSample.load (std::memory_order_acquire);
    return next < getSize() ? next : 0;
}

int VantrelDbViewerComponent::ChannelInfo::getSubSample() const noexcept
{
    return subSample.load (std::memory_order_relaxed);
}

juce::Range<float> VantrelDbViewerComponent::ChannelInfo::getLevel (int index) const noexcept
{
    const auto& level = levels[(size_t) juce::jlimit (0, maxHistoryLength - 1, index)];
    return { level.start.load (std::memory_order_relaxed), level.end.load (std::memory_order_relaxed) };
}

float VantrelDbViewerComponent::ChannelInfo::getLevelEnd (int index) const noexcept
{
    return levels[(size_t) juce::jlimit (0, maxHistoryLength - 1, index)].end.load (std::memory_order_relaxed);
}

//==============================================================================
VantrelDbViewerComponent::VantrelDbViewerComponent (juce::RangedAudioParameter* screenSpeedParameter)
    : juce::AudioVisualiserComponent (1),
      screenSpeed (screenSpeedParameter),
      screenSpeedAttachment (*screenSpeedParameter, [this] (float value) { setHistoryLength (value); }, nullptr),
      gridColour (LookResources::textColour.brighter (0.8f).withAlpha (0.03f))
{
    setSamplesPerBlock (samplesPerPoint);

    for (auto* list : { &inputHistory, &outputHistory, &tresholdHistory, &ratioHistory, &attackHistory, &releaseHistory })
        list->add (new ChannelInfo (*this, maxHistoryLength));

    // The base starts its timer at once; it waits for a window here.
    updateTicking();
}

VantrelDbViewerComponent::~VantrelDbViewerComponent() = default;

void VantrelDbViewerComponent::setColours (juce::Colour background, juce::Colour waveform) noexcept
{
    // An opaque background is laid under the panel image once and painted with it, so the
    // base need not fill the whole display first at every paint.
    backgroundColour = background;
    juce::AudioVisualiserComponent::setColours (background.isOpaque() ? juce::Colours::transparentBlack : background,
                                                waveform);
}

void VantrelDbViewerComponent::startTimer (int intervalMs) noexcept
{
    tickIntervalMs = intervalMs;
    updateTicking();
}

bool VantrelDbViewerComponent::isTicking() const noexcept
{
    return ((const juce::Timer&) *this).isTimerRunning();
}

void VantrelDbViewerComponent::setWindowOnScreen (bool onScreen)
{
    if (windowOnScreen == onScreen)
        return;

    windowOnScreen = onScreen;
    updateTicking();
}

void VantrelDbViewerComponent::updateTicking()
{
    // A C-style cast may name a base that is private to our base.
    auto& timer = (juce::Timer&) *this;
    const auto shouldTick = tickIntervalMs > 0 && windowOnScreen && getParentComponent() != nullptr;

    if (! shouldTick)
    {
        timer.stopTimer();
        return;
    }

    if (timer.isTimerRunning() && timer.getTimerInterval() == tickIntervalMs)
        return;

    // Whatever was recorded while nothing ticked shows at the first tick.
    repaintedState.fill (-2);
    timer.startTimer (tickIntervalMs);
}

// The base repaints at every tick, but the history only changes when a point completes
// (every 2048 samples): a tick repaints only when something drawn has changed since the
// last repaint it asked for, so an unchanged picture costs the window no frame.
void VantrelDbViewerComponent::timerCallback()
{
    if (const auto state = captureDrawnState(); state != repaintedState)
    {
        repaintedState = state;
        repaint();
    }
}

void VantrelDbViewerComponent::parentHierarchyChanged()
{
    // Painted in software into an image that an OpenGL window draws as one texture: its
    // own renderer breaks the long paths into far more pieces than a software driver can
    // draw within a frame. Another part of the window repainting over the display then
    // costs only a copy.
    const auto shown = getParentComponent() != nullptr;
    setBufferedToImage (shown);
    if (! shown)
    {
        scaledBackground.clear();
        outputAreaFill.clear();
        // The next window starts out on screen.
        windowOnScreen = true;
    }
    updateTicking();
}

VantrelDbViewerComponent::DrawnState VantrelDbViewerComponent::captureDrawnState() const noexcept
{
    DrawnState state {};
    auto field = state.begin();
    // The parameter lines are drawn at the output ring's position, and never reach its
    // newest point, where each of their rings writes its own: they change with the output.
    for (const auto* list : { &inputHistory, &outputHistory })
    {
        const auto* record = list->getFirst();
        *field++ = record != nullptr ? record->getNextSample() : -1;
        *field++ = record != nullptr ? record->getSize() : -1;
    }

    int visibleLines = 1;
    for (const auto* drawer : { tresholdDrawer.get(), ratioDrawer.get(), attackDrawer.get(), releaseDrawer.get() })
        visibleLines = visibleLines * 2 + (drawer != nullptr && drawer->isVisible() ? 1 : 0);
    *field = visibleLines;
    return state;
}

void VantrelDbViewerComponent::setupParameterDrawers (juce::RangedAudioParameter* treshold,
                                                      juce::RangedAudioParameter* ratio,
                                                      juce::RangedAudioParameter* attack,
                                                      juce::RangedAudioParameter* release,
                                                      juce::RangedAudioParameter* tresholdVisible,
                                                      juce::RangedAudioParameter* ratioVisible,
                                                      juce::RangedAudioParameter* attackVisible,
                                                      juce::RangedAudioParameter* releaseVisible)
{
    setupTresholdDrawer (*treshold, *tresholdVisible);
    setupRatioDrawer (*ratio, *ratioVisible);
    setupAttackDrawer (*attack, *attackVisible);
    setupReleaseDrawer (*release, *releaseVisible);

    screenSpeedAttachment.sendInitialUpdate();
}

std::unique_ptr<juce::ParameterAttachment>
    VantrelDbViewerComponent::makeVisibilityAttachment (juce::RangedAudioParameter& visibility, ParameterDrawer& drawer)
{
    auto attachment = std::make_unique<juce::ParameterAttachment> (
        visibility, [&drawer] (float value) { drawer.setVisible (value != 0.0f); }, nullptr);
    attachment->sendInitialUpdate();
    return attachment;
}

void VantrelDbViewerComponent::setupTresholdDrawer (juce::RangedAudioParameter&, juce::RangedAudioParameter& visibility)
{
    tresholdDrawer = std::make_unique<ParameterDrawer>();
    tresholdDrawer->setLineColour (LookResources::tresholdColour.brighter (0.5f));
    // The threshold history holds decibels, drawn on the level areas' scale.
    tresholdDrawer->setMinimum (minDb);
    tresholdDrawer->setMaximum (maxDb);
    tresholdVisibilityAttachment = makeVisibilityAttachment (visibility, *tresholdDrawer);
}

void VantrelDbViewerComponent::setupRatioDrawer (juce::RangedAudioParameter&, juce::RangedAudioParameter& visibility)
{
    ratioDrawer = std::make_unique<ParameterDrawer>();
    ratioDrawer->setLineColour (LookResources::ratioColour.brighter (0.5f));
    ratioVisibilityAttachment = makeVisibilityAttachment (visibility, *ratioDrawer);
}

void VantrelDbViewerComponent::setupAttackDrawer (juce::RangedAudioParameter&, juce::RangedAudioParameter& visibility)
{
    attackDrawer = std::make_unique<ParameterDrawer>();
    attackDrawer->setLineColour (LookResources::attackColour.brighter (0.5f));
    attackVisibilityAttachment = makeVisibilityAttachment (visibility, *attackDrawer);
}

void VantrelDbViewerComponent::setupReleaseDrawer (juce::RangedAudioParameter&, juce::RangedAudioParameter& visibility)
{
    releaseDrawer = std::make_unique<ParameterDrawer>();
    releaseDrawer->setLineColour (LookResources::releaseColour.brighter (0.5f));
    releaseVisibilityAttachment = makeVisibilityAttachment (visibility, *releaseDrawer);
}

const ParameterDrawer* VantrelDbViewerComponent::getDrawer (int index) const noexcept
{
    switch (index)
    {
        case 0: return tresholdDrawer.get();
        case 1: return ratioDrawer.get();
        case 2: return attackDrawer.get();
        case 3: return releaseDrawer.get();
        default: return nullptr;
    }
}

void VantrelDbViewerComponent::setHistoryLength (float value)
{
    // Limited first so that the conversion to int is always defined.
    historyLength = juce::jlimit (1, maxHistoryLength, (int) std::fmin (std::fmax (value, 1.0f), 1024.0f));

    for (auto* list : { &inputHistory, &outputHistory, &tresholdHistory, &ratioHistory, &attackHistory, &releaseHistory })
        for (auto* record : *list)
            record->setSize (historyLength);
}

//==============================================================================
void VantrelDbViewerComponent::resetSubSampleCounters() noexcept
{
    for (auto* list : { &inputHistory, &outputHistory, &tresholdHistory, &ratioHistory, &attackHistory, &releaseHistory })
        if (! list->isEmpty())
            list->getUnchecked (0)->resetSubSampleCounter();
}

void VantrelDbViewerComponent::pushBuffer (juce::OwnedArray<ChannelInfo>& list,
                                           const juce::AudioBuffer<float>& buffer) noexcept
{
    const auto numChannels = juce::jmin (list.size(), buffer.getNumChannels());
    const auto numSamples = buffer.getNumSamples();

    for (int channel = 0; channel < numChannels; ++channel)
    {
        list.getUnchecked (channel)->pushSamples (buffer.getReadPointer (channel), numSamples);
    }
}

void VantrelDbViewerComponent::pushInputBuffer (const juce::AudioBuffer<float>& buffer) noexcept
{
    pushBuffer (inputHistory, buffer);
}

void VantrelDbViewerComponent::pushOutputBuffer (const juce::AudioBuffer<float>& buffer) noexcept
{
    pushBuffer (outputHistory, buffer);
}

//==============================================================================
void VantrelDbViewerComponent::buildLevelPath (const ChannelInfo& record, float w, float h, juce::Path& path) const
{
    const auto ringSize = record.getSize();
    const auto next = record.getNextSample();

    path.clear();
    path.preallocateSpace ((ringSize + 1) * 3);
    path.startNewSubPath (0.0f, h);

    for (int i = 1; i < ringSize; ++i)
    {
        const auto level = record.getLevelEnd ((i + next) % ringSize);
        const auto db = juce::jlimit (minDb, maxDb, juce::Decibels::gainToDecibels (level));
        path.lineTo ((float) i * w / (float) ringSize, h - (db - minDb) / (maxDb - minDb) * h);
    }

    path.lineTo ((float) ringSize * (w / (float) ringSize), h);
    path.closeSubPath();
}

void VantrelDbViewerComponent::excludeCoveredRows (juce::Graphics& g, const juce::Path& outputArea, float w, float h)
{
    // Per band of columns, the lowest point of the area's top edge there: the rows below it,
    // but for two more for the edge's smoothing, are covered whole.
    constexpr float bandWidth = 16.0f;
    const auto bands = (size_t) std::ceil (w / bandWidth);
    lowestTopPerColumns.assign (bands, 0.0f);

    juce::Path::Iterator element (outputArea);
    juce::Point<float> last;
    while (element.next())
    {
        using Element = juce::Path::Iterator;
        if (element.elementType == Element::quadraticTo || element.elementType == Element::cubicTo)
            return; // not a level path: nothing is left out

        if (element.elementType == Element::closePath)
            continue;

        const juce::Point<float> point { element.x1, element.y1 };
        if (element.elementType == Element::lineTo)
        {
            const auto bandAt = [bands] (float x)
            { return (size_t) juce::jlimit (0.0f, (float) bands - 1.0f, std::floor (x / bandWidth)); };
            for (auto band = bandAt (std::min (last.x, point.x)); band <= bandAt (std::max (last.x, point.x)); ++band)
                lowestTopPerColumns[band] = std::max (lowestTopPerColumns[band], std::max (last.y, point.y));
        }
        last = point;
    }

    for (size_t band = 0; band < bands; ++band)
    {
        const auto top = std::ceil (lowestTopPerColumns[band]) + 2.0f;
        if (top < h)
            g.excludeClipRegion (juce::Rectangle<float> ((float) band * bandWidth, top, bandWidth, h - top)
                                     .getIntersection ({ 0.0f, 0.0f, w, h })
                                     .toNearestIntEdges());
    }
}

void VantrelDbViewerComponent::paintChannel (juce::Graphics& g,
                                             juce::Rectangle<float>,
                                             const juce::Range<float>*,
                                             int,
                                             int)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto& look = LookResources::get();

    // Taken at the first paint: an instance without a window builds no artwork.
    if (backgroundDrawable == nullptr)
        backgroundDrawable = look.display_no_shadow_png.get();

    // The base has filled a background that is not opaque; an opaque one lies under the
    // panel image in one kept copy.
    if (! backgroundColour.isOpaque())
    {
        if (backgroundDrawable != nullptr)
            scaledBackground.draw (g, *backgroundDrawable, { 0.0f, 0.0f, w, h });
    }
    else if (backgroundDrawable != nullptr)
        scaledBackground.drawOver (g, backgroundColour, *backgroundDrawable, { 0.0f, 0.0f, w, h });
    else
        g.fillAll (backgroundColour);

    // The output area is taken first, so that the input area is not painted where it covers it.
    const auto* output = outputHistory.getFirst();
    if (output != nullptr)
        buildLevelPath (*output, w, h, outputPath);

    for (const auto* record : inputHistory)
    {
        buildLevelPath (*record, w, h, levelPath);

        if (! g.getClipBounds().isEmpty() && ! levelPath.isEmpty())
        {
            const juce::Graphics::ScopedSaveState saved (g);
            if (output != nullptr)
                excludeCoveredRows (g, outputPath, w, h);
            g.setGradientFill (juce::ColourGradient (look.slateColour.withAlpha (0.15f), 0.0f, h,
                                                     look.slateColour.withAlpha (0.3f), 0.0f, 0.0f, false));
            g.fillPath (levelPath);
        }
    }

    for (const auto* record : outputHistory)
    {
        auto& area = record == output ? outputPath : levelPath;
        if (record != output)
            buildLevelPath (*record, w, h, area);

        outputAreaFill.fillPath (g,
                                 juce::ColourGradient (outputAreaBottomColour.brighter (0.5f), 0.5f * w, 0.0f,
                                                       outputAreaBottomColour, 0.5f * w, h, false),
                                 getLocalBounds(),
                                 area);
        g.setColour (outputAreaOutlineColour);
        g.strokePath (area, onePixelStroke);

        paintParameterLines (g, record->getSize(), record->getNextSample(), w, h);
    }

    paintGrid (g, w, h);
}

void VantrelDbViewerComponent::paintParameterLines (juce::Graphics& g, int ringSize, int next, float w, float h)
{
    // Too short a ring leaves no line to draw (and no step width).
    if (ringSize <= 4)
        return;

    const std::array<std::pair<const ParameterDrawer*, const juce::OwnedArray<ChannelInfo>*>, 4> lines {
        { { tresholdDrawer.get(), &tresholdHistory },
          { ratioDrawer.get(), &ratioHistory },
          { attackDrawer.get(), &attackHistory },
          { releaseDrawer.get(), &releaseHistory } }
    };

    const auto dx = w / (float) (ringSize - 4);

    for (const auto& [drawer, list] : lines)
    {
        if (drawer == nullptr || ! drawer->isVisible() || list->isEmpty())
            continue;

        const auto& record = *list->getUnchecked (0);
        const auto recordSize = record.getSize();
        const auto minimum = drawer->getMinimum();
        const auto range = drawer->getMaximum() - minimum;

        const auto yAt = [&] (int j)
        {
            const auto index = j % ringSize;
            const auto v = index < recordSize ? record.getLevelEnd (index) : 0.0f;
            return h - (v - minimum) / range * h;
        };

        linePath.clear();
        linePath.preallocateSpace ((ringSize + 1) * 3);
        linePath.startNewSubPath (0.0f, yAt (next + 3));

        for (int k = 0; k <= ringSize - 5; ++k)
            linePath.lineTo ((float) k * dx, yAt (next + 4 + k));

        g.setColour (drawer->getLineColour());
        g.strokePath (linePath, onePixelStroke);
    }
}

void VantrelDbViewerComponent::paintGrid (juce::Graphics& g, float w, float h) const
{
    g.setColour (gridColour);

    g.fillRect (juce::Rectangle<float> (0.0f, 0.0738f * h, w, 0.005f * h));
    g.fillRect (juce::Rectangle<float> (0.0f, 0.216f * h, w, 0.005f * h));

    for (int i = 1; i <= 5; ++i)
        g.fillRect (juce::Rectangle<float> (0.0f, roundHalfAway ((0.216f + 0.139f * (float) i) * h), w,
                                            roundHalfAway (0.005f * h)));

    for (int i = 1; i <= 20; ++i)
        g.fillRect (juce::Rectangle<float> (roundHalfAway ((float) i * (w / 20.0f)), 0.0f,
                                            roundHalfAway (0.002f * w), h));
}
