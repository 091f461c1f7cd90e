/*
 * Tests the level display by pushing samples straight into its history records, or through the
 * processor's blocks, and then reading the stored points or painting into an image. A record
 * widens an open point with its pushes, stores it in a ring when the point is full or its counter
 * has been reset, and opens the next one with the sample that closed it. The ring tests check
 * indices, counters and ranges; the picture tests fill whole rings and compare pixel rows between
 * two paintings. The fixture's processor owns the parameters through which the tests change the
 * history length and the visible lines.
 */
#include "TestHelpers.h"

#include "editor/VantrelDbViewerComponent.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using ChannelInfo = VantrelDbViewerComponent::ChannelInfo;
constexpr int pointLength = VantrelDbViewerComponent::samplesPerPoint;

// Gives each test a fresh processor and its display, which is put in no window, so painting
// happens when a test calls paint().
class DbViewerTest : public testing::Test
{
protected:
    // Hides the four parameter lines, so a painting shows the level areas until a test turns a
    // line on. The height of 293 fixes the pixel rows that the picture tests derive from it.
    DbViewerTest()
    {
        display.setSize (655, 293);
        for (auto index : { IsAutoTresholdVisible, IsAutoRatioVisible, IsAutonAttackVisible, IsAutoReleaseVisible })
            setPlain (index, 0.0f);
    }

    // Takes the value in the parameter's own units and converts it, because setValueNotifyingHost
    // expects 0 to 1. The tests read the display straight after this call, so they rely on the
    // change arriving before it returns.
    void setPlain (int index, float value)
    {
        auto& parameter = *processor.getParameterList()[(size_t) index];
        parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
    }

    // Stores the open point at the next index and opens one that holds only `level`.
    static void closePointAndOpen (ChannelInfo& record, float level)
    {
        // With the counter at 0 the next push closes the point, so one push does the work of a
        // full 2048.
        record.resetSubSampleCounter();
        record.pushSample (level);
    }

    // Gives all stored points the range level to level. The first close stores whatever was open
    // before, so a ring of 325 gets 327 closes: one for the old point and 326 of `level`, enough
    // to overwrite that old point as well.
    static void fillRing (ChannelInfo& record, float level)
    {
        for (int i = 0; i <= record.getSize() + 1; ++i)
            closePointAndOpen (record, level);
    }

    // Starts from a cleared image on each call, so two results differ only by what the display
    // drew. The `true` ignores the component's own alpha.
    juce::Image paint()
    {
        juce::Image image (juce::Image::ARGB, display.getWidth(), display.getHeight(), true);
        juce::Graphics g (image);
        display.paintEntireComponent (g, true);
        return image;
    }

    // Both images need the same size, since the columns are counted on `a` alone; paint() gives
    // that as long as the display is not resized in between.
    static int countDifferentPixelsInRow (const juce::Image& a, const juce::Image& b, int y)
    {
        int count = 0;
        for (int x = 0; x < a.getWidth(); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
        return count;
    }

    static bool imagesEqual (const juce::Image& a, const juce::Image& b)
    {
        for (int y = 0; y < a.getHeight(); ++y)
            if (countDifferentPixelsInRow (a, b, y) != 0)
                return false;
        return true;
    }

    // Declared before the processor, so it is constructed first and destroyed last. The display
    // reference comes after the processor it is taken from.
    ScopedTempHome home;
    VantrelCompressorAudioProcessor processor;
    VantrelDbViewerComponent& display = *processor.getDbViewer();
};

TEST_F (DbViewerTest, IsWiredToItsParametersAtConstruction)
{
    for (auto* list : { &display.inputHistory, &display.outputHistory, &display.tresholdHistory,
                        &display.ratioHistory, &display.attackHistory, &display.releaseHistory })
    {
        // Stops the test here if a list is empty, because the next line dereferences its first
        // element.
        ASSERT_EQ (list->size(), 1);
        EXPECT_EQ ((*list)[0]->getSize(), display.getHistoryLength());
    }

    const auto& screenSpeed = *processor.getParameterList()[ScreenSpeed];
    EXPECT_EQ (display.getHistoryLength(), (int) screenSpeed.convertFrom0to1 (screenSpeed.getValue()));
    // Reads 6 even with no parent, so the interval does not tell whether the timer runs;
    // isTicking() does.
    EXPECT_EQ (display.getTimerInterval(), 6);
    EXPECT_EQ (display.getSamplesPerBlock(), 2048);
    EXPECT_EQ (display.getParentComponent(), nullptr);
}

// Drives one point from its first sample to its last for each case. The reset closes what the
// previous case left open, and the start index is read after the first push because that push
// moves it.
TEST_F (DbViewerTest, APointHoldsTheRawSignedRangeOf2048Pushes)
{
    struct Case
    {
        const char* name;
        std::function<float (int)> sample;
        juce::Range<float> expected;
    };
    // The second case falls from -0.1 at push 0 to -0.1 - 0.2047 = -0.3047 at push 2047. Its upper
    // end must stay at -0.1, which fails if a point starts from 0 instead of from its first
    // sample.
    const Case cases[] = {
        { "mixed signs", [] (int i) { return i == 7 ? -0.75f : (i == 1500 ? 0.5f : 0.0f); }, { -0.75f, 0.5f } },
        { "all negative keeps a negative end", [] (int i) { return -0.1f - 0.0001f * (float) i; }, { -0.1f - 0.2047f, -0.1f } },
        { "constant", [] (int) { return 0.25f; }, { 0.25f, 0.25f } },
    };

    auto& record = *display.inputHistory[0];
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        record.resetSubSampleCounter();
        record.pushSample (c.sample (0));
        const auto start = record.getNextSample();
        for (int i = 1; i < pointLength; ++i)
            record.pushSample (c.sample (i));
        EXPECT_EQ (record.getNextSample(), start) << "the point is still open";

        // Push 2049 closes the point and belongs to the next one, so its 0 must not show in the
        // ranges checked below.
        record.pushSample (0.0f);
        const auto completed = (start + 1) % record.getSize();
        ASSERT_EQ (record.getNextSample(), completed);
        EXPECT_NEAR (record.getLevel (completed).getStart(), c.expected.getStart(), 1.0e-5f);
        EXPECT_NEAR (record.getLevel (completed).getEnd(), c.expected.getEnd(), 1.0e-5f);
    }
}

TEST_F (DbViewerTest, BlocksFeedTheRecordsAndRestartThePointsAfterSilence)
{
    // Bypassed, so that the output equals the input and no automatic mode moves "Treshold".
    setPlain (Bypass, 1.0f);
    setPlain (Treshold, -20.0f);
    constexpr int blockSize = 512;
    processor.prepareToPlay (44100.0, blockSize);

    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::MidiBuffer midi;
    const auto runBlock = [&] (float level)
    {
        // One sample at the full level and the rest at half give the block a known peak, which a
        // point must keep wherever it falls in the block.
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
                buffer.setSample (channel, i, i == 100 ? level : 0.5f * level);
        processor.processBlock (buffer, midi);
    };

    auto& input = *display.inputHistory[0];
    auto& output = *display.outputHistory[0];
    auto& treshold = *display.tresholdHistory[0];

    // Signal, two silent blocks, signal: the second signal block restarts the points after
    // its parameter pushes, so the level records complete a point at its first sample and
    // the parameter records at the first sample of the next block.
    runBlock (0.8f);
    const auto levelStart = input.getNextSample();
    const auto tresholdStart = treshold.getNextSample();
    runBlock (0.0f);
    runBlock (0.0f);
    const auto tresholdBeforeRestart = treshold.getNextSample();
    runBlock (0.6f);

    // The push that closes a point sets the counter to 2048 and the 511 pushes left in the block
    // count it down: 2048 - 511 = 1537.
    const auto afterRestart = pointLength - (blockSize - 1);
    for (auto* record : { &input, &output })
    {
        EXPECT_EQ (record->getNextSample(), levelStart + 1);
        EXPECT_EQ (record->getSubSample(), afterRestart);
    }
    // A counter of 0 with an unmoved index means that the restart is pending: the next push will
    // close the point.
    EXPECT_EQ (treshold.getNextSample(), tresholdBeforeRestart);
    EXPECT_EQ (treshold.getSubSample(), 0);

    runBlock (0.6f);
    EXPECT_EQ (treshold.getNextSample(), tresholdBeforeRestart + 1);
    EXPECT_EQ (treshold.getSubSample(), afterRestart);

    // The point closed by the restart holds the first block's input and the silence; the
    // threshold's points hold its value in decibels.
    const auto closed = levelStart + 1;
    // The peak of 0.8 comes from sample 100 of the first block and the 0 from the silent blocks,
    // so one point spans both. The 0.6 block must not appear in it.
    EXPECT_FLOAT_EQ (input.getLevel (closed).getEnd(), 0.8f);
    EXPECT_FLOAT_EQ (input.getLevel (closed).getStart(), 0.0f);
    EXPECT_EQ (output.getLevel (closed), input.getLevel (closed));
    EXPECT_GT (tresholdBeforeRestart, tresholdStart);
    EXPECT_NEAR (treshold.getLevel (tresholdBeforeRestart + 1).getEnd(), -20.0f, 1.0e-4f);
}

// Closes one point fewer than the ring holds, then four more to cross the end. With a length of
// 325 and a start of 0 the index goes to 324 and then to 3.
TEST_F (DbViewerTest, TheRingWrapsAtItsLength)
{
    auto& record = *display.outputHistory[0];
    const auto length = record.getSize();
    const auto start = record.getNextSample();

    for (int i = 0; i < length - 1; ++i)
        closePointAndOpen (record, 0.5f);
    EXPECT_EQ (record.getNextSample(), (start + length - 1) % length);
    for (int i = 0; i < 4; ++i)
        closePointAndOpen (record, 0.5f);
    EXPECT_EQ (record.getNextSample(), (start + 3) % length);
}

TEST_F (DbViewerTest, ResetSubSampleCountersClosesEveryRecordsPointAtItsNextPush)
{
    std::vector<ChannelInfo*> records;
    for (auto* list : { &display.inputHistory, &display.outputHistory, &display.tresholdHistory,
                        &display.ratioHistory, &display.attackHistory, &display.releaseHistory })
        records.push_back ((*list)[0]);

    std::vector<int> before;
    for (auto* record : records)
    {
        for (int i = 0; i < 100; ++i)
            record->pushSample (0.3f);
        // Read after the 100 pushes, since those may themselves complete a point.
        before.push_back (record->getNextSample());
    }

    display.resetSubSampleCounters();

    for (size_t r = 0; r < records.size(); ++r)
    {
        EXPECT_EQ (records[r]->getSubSample(), 0);
        records[r]->pushSample (0.0f);
        EXPECT_EQ (records[r]->getNextSample(), (before[r] + 1) % records[r]->getSize());
        EXPECT_EQ (records[r]->getSubSample(), pointLength);
    }
}

// Writes numbered points up to index 500 of 1024, shrinks the ring to 325 and grows it again, to
// show which points survive and where writing goes on.
TEST_F (DbViewerTest, ShrinkingPastTheWriteIndexKeepsTheRingInsideItsLength)
{
    setPlain (ScreenSpeed, 1024.0f);
    ASSERT_EQ (display.getHistoryLength(), 1024);

    auto& record = *display.inputHistory[0];
    // Points 1 .. 500 hold k / 1000.
    do
        closePointAndOpen (record, 0.001f);
    while (record.getNextSample() != 0);
    // Each close stores the value opened one step earlier: k = 2 stores 0.001 at index 1, and k =
    // 501 stores 0.500 at index 500 and leaves 0.501 open.
    for (int k = 2; k <= 501; ++k)
        closePointAndOpen (record, (float) k / 1000.0f);
    ASSERT_EQ (record.getNextSample(), 500);

    setPlain (ScreenSpeed, 325.0f);
    EXPECT_EQ (display.getHistoryLength(), 325);
    EXPECT_EQ (record.getSize(), 325);
    // Index 500 lies outside 0 to 324, so writing starts again at 0, while points 1 to 324 keep
    // their values.
    EXPECT_EQ (record.getNextSample(), 0);
    for (int k = 1; k < 325; ++k)
        ASSERT_FLOAT_EQ (record.getLevel (k).getEnd(), (float) k / 1000.0f) << k;

    // Growing back appends empty points and leaves the write index where the shrink put it.
    setPlain (ScreenSpeed, 1024.0f);
    EXPECT_EQ (record.getSize(), 1024);
    EXPECT_EQ (record.getNextSample(), 0);
    for (int k = 325; k < 1024; ++k)
        ASSERT_EQ (record.getLevel (k), juce::Range<float>()) << k;
    setPlain (ScreenSpeed, 325.0f);

    // The writer keeps to the new length for good.
    closePointAndOpen (record, 0.9f);
    EXPECT_EQ (record.getNextSample(), 1);
    // Goes three times round the ring with real point lengths, checking the index after each push,
    // so a wrap at the old length of 1024 would show at once.
    for (int i = 0; i < 3 * 325 * pointLength; ++i)
    {
        record.pushSample (0.2f);
        ASSERT_LT (record.getNextSample(), 325);
    }

    setPlain (ScreenSpeed, 1024.0f);
    EXPECT_EQ (record.getSize(), 1024);
    for (int k = 325; k < 1024; ++k)
        ASSERT_EQ (record.getLevel (k), juce::Range<float> ()) << k;
}

// Calls the display directly with fractional values, where rounding would give 326 for 325.9. The
// release record stands for the resize reaching the records.
TEST_F (DbViewerTest, HistoryLengthTruncatesTheScreenSpeedValue)
{
    const std::pair<float, int> cases[] = { { 325.9f, 325 }, { 700.5f, 700 }, { 1024.0f, 1024 }, { 325.0f, 325 } };
    for (const auto& [value, expected] : cases)
    {
        SCOPED_TRACE (value);
        display.setHistoryLength (value);
        EXPECT_EQ (display.getHistoryLength(), expected);
        EXPECT_EQ (display.releaseHistory[0]->getSize(), expected);
    }
}

TEST_F (DbViewerTest, DrawersTakeTheirColoursRangesAndVisibility)
{
    struct Case
    {
        int visibility;
        juce::uint32 colour;
        float minimum, maximum;
    };
    // The order must match the index that getDrawer takes. The colours are ARGB with an alpha of
    // 0xB2, about 70 % opaque.
    const Case cases[] = {
        { IsAutoTresholdVisible, 0xB28DDC96, -39.8f, 3.0f },
        { IsAutoRatioVisible, 0xB297F9F9, 0.0f, 1.0f },
        { IsAutonAttackVisible, 0xB27DBEF5, 0.0f, 1.0f },
        { IsAutoReleaseVisible, 0xB28B97EF, 0.0f, 1.0f },
    };

    EXPECT_EQ (display.getGridColour().getARGB(), 0x08CBD5D8u);

    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE (i);
        const auto* drawer = display.getDrawer (i);
        ASSERT_NE (drawer, nullptr);
        EXPECT_EQ (drawer->getLineColour().getARGB(), cases[i].colour);
        EXPECT_FLOAT_EQ (drawer->getMinimum(), cases[i].minimum);
        EXPECT_FLOAT_EQ (drawer->getMaximum(), cases[i].maximum);
        EXPECT_EQ (drawer->getParentComponent(), nullptr);

        setPlain (cases[i].visibility, 1.0f);
        EXPECT_TRUE (drawer->isVisible());
        setPlain (cases[i].visibility, 0.0f);
        EXPECT_FALSE (drawer->isVisible());
    }
}

// Compares three rows with a silent picture: one above the 0 dB height, one just below it and one
// in the middle. At a height of 293 these are rows 3, 24 and 146.
TEST_F (DbViewerTest, LevelAreasRiseToTheirDecibelHeight)
{
    const auto silence = paint();
    const auto h = display.getHeight();
    // 0 dB lies at 0.0701 h; +3 dB and above at the top edge.
    const int aboveFullScale = 3, belowFullScale = (int) (0.0701f * (float) h) + 4, middle = h / 2;

    struct Case
    {
        const char* name;
        float input, output;
        bool differsAboveFullScale, differsBelowFullScale;
    };
    // A point's upper end sets the height, so samples at -0.8 look like silence. A level of 2.0 is
    // about +6 dB, beyond the +3 dB at the top edge, so it colours row 3 as well.
    const Case cases[] = {
        { "silence", 0.0f, 0.0f, false, false },
        { "negative samples only", -0.8f, -0.8f, false, false },
        { "full scale", 1.0f, 1.0f, false, true },
        { "+6 dB reaches the top", 2.0f, 2.0f, true, true },
        { "input alone", 1.0f, 0.0f, false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Both rings are refilled before each painting, so nothing of the previous case stays in
        // the picture.
        fillRing (*display.inputHistory[0], c.input);
        fillRing (*display.outputHistory[0], c.output);
        const auto image = paint();

        EXPECT_EQ (countDifferentPixelsInRow (image, silence, aboveFullScale) > 0, c.differsAboveFullScale);
        EXPECT_EQ (countDifferentPixelsInRow (image, silence, belowFullScale) > 0, c.differsBelowFullScale);
        EXPECT_EQ (countDifferentPixelsInRow (image, silence, middle) > 0, c.differsBelowFullScale);
    }

    // The faint input area is not the opaque output area.
    fillRing (*display.inputHistory[0], 1.0f);
    fillRing (*display.outputHistory[0], 0.0f);
    const auto inputOnly = paint();
    fillRing (*display.outputHistory[0], 1.0f);
    const auto fullScale = paint();
    EXPECT_GT (countDifferentPixelsInRow (inputOnly, fullScale, middle), display.getWidth() / 2);

    // The opaque output area fades from light at the top edge to dark at the bottom edge;
    // sampled between grid lines.
    const juce::Colour top (0xFF6C6D6F), bottom (0xFF232527);
    for (auto row : { (int) (0.3f * (float) h), (int) (0.85f * (float) h) })
    {
        SCOPED_TRACE (row);
        // The half samples the gradient at the pixel's centre. Row 87 of 293 gives 87.5 / 293 =
        // 0.299, so red falls from 108 towards 35 to about 86.
        const auto expected = top.interpolatedWith (bottom, ((float) row + 0.5f) / (float) h);
        const auto actual = fullScale.getPixelAt (display.getWidth() / 40, row);
        EXPECT_NEAR (actual.getRed(), expected.getRed(), 3);
        EXPECT_NEAR (actual.getGreen(), expected.getGreen(), 3);
        EXPECT_NEAR (actual.getBlue(), expected.getBlue(), 3);
    }
}

// Paints each line shown and then hidden against a picture without lines. The level rings are held
// at silence, so a differing pixel comes from the line.
TEST_F (DbViewerTest, ParameterLinesFollowTheirRangeAndVisibility)
{
    fillRing (*display.inputHistory[0], 0.0f);
    fillRing (*display.outputHistory[0], 0.0f);
    const auto h = display.getHeight();
    const auto hidden = paint();

    struct Case
    {
        const char* name;
        int visibility;
        juce::OwnedArray<ChannelInfo>* history;
        float value;
        int expectedRow; // -1: nothing drawn inside the display
    };
    // Rows follow from each line's range. The threshold spans 3 to -39.8 dB, so -10 dB lies 13 /
    // 42.8 = 0.304 of the height down, row 89 of 293, and -50 dB falls below the picture.
    const Case cases[] = {
        { "threshold at -10 dB", IsAutoTresholdVisible, &display.tresholdHistory, -10.0f, (int) (0.304f * (float) h) },
        { "threshold at -50 dB is below the bottom", IsAutoTresholdVisible, &display.tresholdHistory, -50.0f, -1 },
        { "ratio at 0 on the bottom edge", IsAutoRatioVisible, &display.ratioHistory, 0.0f, h - 1 },
        { "attack at 1 on the top edge", IsAutonAttackVisible, &display.attackHistory, 1.0f, 0 },
        { "release at one half", IsAutoReleaseVisible, &display.releaseHistory, 0.5f, h / 2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        fillRing (*(*c.history)[0], c.value);

        setPlain (c.visibility, 1.0f);
        const auto shown = paint();
        // Hidden again before any check, so the next case starts with no line showing although
        // this ring keeps its values.
        setPlain (c.visibility, 0.0f);
        EXPECT_TRUE (imagesEqual (paint(), hidden)) << "hiding a line removes it";

        if (c.expectedRow < 0)
        {
            EXPECT_TRUE (imagesEqual (shown, hidden));
            continue;
        }

        EXPECT_GT (countDifferentPixelsInRow (shown, hidden, c.expectedRow), display.getWidth() * 9 / 10);
        // Three rows away nothing may change, which bounds the line's thickness. At the edges one
        // of the two rows lies outside the image and is skipped.
        for (auto row : { c.expectedRow - 3, c.expectedRow + 3 })
            if (row >= 0 && row < h)
                EXPECT_EQ (countDifferentPixelsInRow (shown, hidden, row), 0) << row;
    }
}
} // namespace

// Sends the same samples to two records, one push at a time and in bulk, and expects equal
// indices, counters and stored ranges. Both records start untouched, so the input and output lists
// serve as a matched pair.
TEST_F (DbViewerTest, BlockPushesMakeTheSamePointsAsSinglePushes)
{
    auto& single = *display.inputHistory[0];
    auto& bulk = *display.outputHistory[0];
    // The fixed seed repeats the same samples on each run, so a failing length can be reproduced.
    juce::Random random (7);
    std::vector<float> block;

    // Block lengths on both sides of a point's length, runs of one value, and a restart
    // of the points in between.
    for (const int length : { 1, 2, 511, 512, 2047, 2048, 2049, 5000, 3, 4096, 700 })
    {
        block.resize ((size_t) length);
        for (auto& sample : block)
            sample = random.nextFloat() * 2.0f - 1.0f;

        for (const auto sample : block)
            single.pushSample (sample);
        bulk.pushSamples (block.data(), length);

        // The repeated run starts wherever the random block left the open point, so pushRepeated
        // is tried from many counter positions and must widen a point that already holds other
        // values.
        for (int i = 0; i < length; ++i)
            single.pushSample (0.25f);
        bulk.pushRepeated (0.25f, length);

        // Restarts both records partway through a point, so the 2048 pushes that follow straddle a
        // point boundary.
        if (length == 2047)
        {
            single.resetSubSampleCounter();
            bulk.resetSubSampleCounter();
        }

        ASSERT_EQ (bulk.getNextSample(), single.getNextSample()) << length;
        ASSERT_EQ (bulk.getSubSample(), single.getSubSample()) << length;
    }

    for (int i = 0; i < single.getSize(); ++i)
        ASSERT_EQ (bulk.getLevel (i), single.getLevel (i)) << i;
}
