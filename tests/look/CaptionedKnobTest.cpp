/*
 * Checks a knob built from several child components, and MixKnob with its bypass toggle, against
 * test parameters: where each piece lands at given sizes, what it shows and which pieces a new
 * value repaints. Values are set on the parameter, not on the knob, so the checks cover the way
 * from the parameter to dial, arc and readout; the simulated clicks go the other way, from the
 * toggle to the bypass parameter. Expected child bounds are whole pixels, so a small change in the
 * layout's arithmetic can move them by one.
 */
#include "look/ControlTestSupport.h"

#include "../editor/RepaintRecorder.h"

#include "BinaryData.h"
#include "look/CaptionedScrollCnob.h"
#include "look/LookResources.h"
#include "look/MixKnob.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using Rect = juce::Rectangle<int>;

// The caller owns the drawable and hands the knobs a raw pointer, so each test declares the image
// before the knob and the knob is destroyed first.
std::unique_ptr<juce::Drawable> makeKnobImage()
{
    return juce::Drawable::createFromImageData (BinaryData::knobs_top_png, BinaryData::knobs_top_pngSize);
}

// The input gain knob as its section sets it up, at the section's two widths.
TEST (CaptionedKnob, ChildRectanglesAtBothSizes)
{
    struct Case
    {
        int side;
        Rect rangeStart, rangeEnd, arc, knob, readout;
    };
    // The two range labels share the width in whole pixels: 99 / 2 gives 49 each, the second
    // starting at 49, which leaves the last column free. Likewise 129 gives 64 each.
    const Case cases[] = {
        { 99, { 0, 77, 49, 9 }, { 49, 77, 49, 9 }, { 19, 20, 60, 60 }, { 33, 34, 31, 31 }, { 32, 82, 34, 16 } },
        { 129, { 0, 100, 64, 12 }, { 64, 100, 64, 12 }, { 25, 26, 77, 77 }, { 44, 44, 40, 40 }, { 41, 108, 45, 20 } },
    };

    const auto parameter = makeTestParameter (InputGain, -24.0f, 24.0f, 0.0f);
    const auto image = makeKnobImage();
    CaptionedScrollCnob knob (image.get(), *parameter, 0.5f, 297.0f);
    knob.setArcYFactor (1.1f);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.side);
        knob.setBounds (0, 0, c.side, c.side);
        EXPECT_EQ (knob.getRangeStartLabel().getBounds(), c.rangeStart);
        EXPECT_EQ (knob.getRangeEndLabel().getBounds(), c.rangeEnd);
        EXPECT_EQ (knob.getValueArc().getBounds(), c.arc);
        EXPECT_EQ (knob.getKnob().getBounds(), c.knob);
        EXPECT_EQ (knob.getValueReadout().getBounds(), c.readout);
    }

    // The arc's x and y scale with their factors.
    knob.setArcXFactor (2.0f);
    // With x doubled the arc's left edge goes from 19 to 38; with the y factor back from 1.1 to 1
    // its top goes from 20 to 18. Its size stays 60 x 60, so the factors move the arc without
    // scaling it.
    knob.setArcYFactor (1.0f);
    // The loop left the knob at 129, so this is a real change of size and JUCE calls resized()
    // with both new factors set.
    knob.setBounds (0, 0, 99, 99);
    EXPECT_EQ (knob.getValueArc().getBounds(), Rect (38, 18, 60, 60));
}

TEST (CaptionedKnob, PiecesAndRangeLabels)
{
    const auto parameter = makeTestParameter (InputGain, -24.0f, 24.0f, 0.0f);
    const auto image = makeKnobImage();
    CaptionedScrollCnob knob (image.get(), *parameter, 0.5f, 297.0f);

    // Back to front: the range labels, the readout, the arc, the knob.
    ASSERT_EQ (knob.getNumChildComponents(), 5);
    // JUCE paints children in index order, so a piece with a higher index covers the lower ones
    // where they overlap.
    EXPECT_EQ (knob.getChildComponent (0), &knob.getRangeStartLabel());
    EXPECT_EQ (knob.getChildComponent (1), &knob.getRangeEndLabel());
    EXPECT_EQ (knob.getChildComponent (2), &knob.getValueReadout());
    EXPECT_EQ (knob.getChildComponent (3), &knob.getValueArc());
    EXPECT_EQ (knob.getChildComponent (4), &knob.getKnob());

    EXPECT_EQ (knob.getRangeStartLabel().getText(), "-24 dB");
    EXPECT_EQ (knob.getRangeEndLabel().getText(), "24 dB");
    EXPECT_EQ (knob.getRangeStartLabel().findColour (juce::Label::textColourId).getARGB(), 0x4CCBD5D8u);
    // The range labels have their texts from construction but stay hidden until showRangeLabels();
    // the readout starts visible.
    EXPECT_FALSE (knob.getRangeStartLabel().isVisible());
    EXPECT_TRUE (knob.getValueReadout().isVisible());

    knob.showRangeLabels();
    knob.hideValueReadout();
    EXPECT_TRUE (knob.getRangeStartLabel().isVisible());
    EXPECT_TRUE (knob.getRangeEndLabel().isVisible());
    EXPECT_FALSE (knob.getValueReadout().isVisible());

    // All pieces show the one parameter.
    setPlainValue (*parameter, 12.0f);
    // 12 dB lies (12 + 24) / 48 = 0.75 of the way through the range, and the angle is counted from
    // the start of the sweep.
    EXPECT_FLOAT_EQ (knob.getKnob().getAngle(), 0.75f * knob.getKnob().getRangeRadians());
    // Suffix and prefix must reach the text already on show, as no new value arrives between these
    // calls and the checks.
    knob.setValueSuffix (" dB");
    EXPECT_EQ (knob.getValueReadout().getText(), "12 dB");
    knob.setValuePrefix ("+");
    EXPECT_EQ (knob.getValueReadout().getText(), "+12 dB");
}

// The range ends in general notation, six significant digits at most.
TEST (CaptionedKnob, RangeLabelTexts)
{
    const auto image = makeKnobImage();
    const struct
    {
        float start, end;
        const char* startText;
        const char* endText;
    } cases[] = { { -50.0f, 0.0f, "-50 dB", "0 dB" }, { 0.5f, 300.0f, "0.5 dB", "300 dB" }, { 1.0f, 3000.0f, "1 dB", "3000 dB" } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.startText);
        // A new parameter and knob for each case, since the texts are read straight after
        // construction, before any value change.
        const auto parameter = makeTestParameter (Attack, c.start, c.end, c.end);
        CaptionedScrollCnob knob (image.get(), *parameter, 0.0f, 280.5f);
        EXPECT_EQ (knob.getRangeStartLabel().getText(), c.startText);
        EXPECT_EQ (knob.getRangeEndLabel().getText(), c.endText);
    }
}

class MixKnobTest : public testing::Test
{
protected:
    // Calls the toggle's mouse handlers directly, so no window or message loop is needed. Press
    // and release share one point, which makes it a click without movement.
    void click()
    {
        auto& toggle = knob.getBypassToggle();
        toggle.mouseDown (makeMouseEvent (toggle, { 5.0f, 5.0f }, { 5.0f, 5.0f }));
        toggle.mouseUp (makeMouseEvent (toggle, { 5.0f, 5.0f }, { 5.0f, 5.0f }));
    }

    const std::unique_ptr<juce::RangedAudioParameter> mix = makeTestParameter (Mix, 0.0f, 100.0f, 100.0f);
    const std::unique_ptr<juce::RangedAudioParameter> bypass = makeTestSwitch (Bypass);
    const std::unique_ptr<juce::Drawable> image = makeKnobImage();
    // Last of the members, because it is built from the three above and has to be destroyed before
    // them.
    MixKnob knob { image.get(), *mix, *bypass };
};

TEST_F (MixKnobTest, ChildRectanglesAtBothSizes)
{
    struct Case
    {
        int side;
        Rect arc, knob, toggle;
    };
    // The mixing section's two sizes.
    const Case cases[] = {
        { 117, { 29, 35, 58, 58 }, { 43, 49, 29, 29 }, { 40, 0, 36, 15 } },
        { 152, { 38, 45, 76, 76 }, { 57, 64, 38, 38 }, { 52, 0, 47, 19 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.side);
        knob.setBounds (0, 0, c.side, c.side);
        EXPECT_EQ (knob.getValueArc().getBounds(), c.arc);
        EXPECT_EQ (knob.getKnob().getBounds(), c.knob);
        EXPECT_EQ (knob.getBypassToggle().getBounds(), c.toggle);
        // No readout and no range labels.
        EXPECT_TRUE (knob.getValueReadout().getBounds().isEmpty());
        EXPECT_TRUE (knob.getRangeStartLabel().getBounds().isEmpty());
        EXPECT_TRUE (knob.getRangeEndLabel().getBounds().isEmpty());
    }
    EXPECT_EQ (knob.getName(), "Mix");
    // The last child is the frontmost, so the toggle gets the mouse before any sibling it
    // overlaps.
    EXPECT_EQ (knob.getChildComponent (knob.getNumChildComponents() - 1), &knob.getBypassToggle());
}

// Both sides of each step are tested. For 94: the side is 94 x 0.62 x 1.3 = 75.764, x = (94 -
// 75.764) x 0.49 = 8.9356 and y = (94 - 94 x 0.215 x 1.93) / 2 = 27.4971. With the factors used at
// 93, y would be about 26.99, far outside the tolerance.
TEST_F (MixKnobTest, BodyImageStepsAtWidthsOf94And152)
{
    struct Case
    {
        int side;
        juce::Rectangle<float> area;
    };
    // Side w x 0.62 x 1.3; x = (w - side) x share, y = (h - h x 0.215 x factor) / 2.
    const Case cases[] = {
        { 93, { 8.6598f, 26.7050f, 74.958f, 74.958f } },    // 1.98, 0.48
        { 94, { 8.9356f, 27.4971f, 75.764f, 75.764f } },    // 1.93, 0.49
        { 151, { 14.3541f, 44.1710f, 121.706f, 121.706f } }, // 1.93, 0.49
        { 152, { 14.7440f, 44.3004f, 122.512f, 122.512f } }, // 1.94, 0.5
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.side);
        knob.setBounds (0, 0, c.side, c.side);
        const auto area = knob.getBodyImageArea();
        EXPECT_NEAR (area.getX(), c.area.getX(), 1.0e-3f);
        EXPECT_NEAR (area.getY(), c.area.getY(), 1.0e-3f);
        EXPECT_NEAR (area.getWidth(), c.area.getWidth(), 1.0e-3f);
    }
}

TEST_F (MixKnobTest, BypassClickInvertsTheRealValueWithoutAGesture)
{
    ParameterRecorder recorder (*bypass);

    click();
    EXPECT_EQ (bypass->getValue(), 1.0f);
    EXPECT_TRUE (knob.getBypassToggle().getToggleState());
    click();
    EXPECT_EQ (bypass->getValue(), 0.0f);
    EXPECT_FALSE (knob.getBypassToggle().getToggleState());
    // Exactly one value for each click: a second notification from the toggle following its own
    // parameter would show up here.
    EXPECT_EQ (recorder.values(), (std::vector<float> { 1.0f, 0.0f }));
    EXPECT_EQ (recorder.gestures(), 0);

    // Automation shows at once, and the next click inverts what the parameter holds.
    for (const auto outside : { 1.0f, 0.0f })
    {
        SCOPED_TRACE (outside);
        bypass->setValueNotifyingHost (outside);
        EXPECT_EQ (knob.getBypassToggle().getToggleState(), outside != 0.0f);
        // The second round sends 0 and expects 1 after the click, so the toggle has to follow the
        // parameter and not count its own clicks.
        click();
        EXPECT_EQ (bypass->getValue(), 1.0f - outside);
        EXPECT_EQ (knob.getBypassToggle().getToggleState(), outside == 0.0f);
    }

    // A knob made while bypassed starts lit.
    bypass->setValueNotifyingHost (1.0f);
    // Nothing is sent after this construction, so the lit state can only come from reading the
    // parameter's current value.
    MixKnob other (image.get(), *mix, *bypass);
    EXPECT_TRUE (other.getBypassToggle().getToggleState());
}

// The frame is a square of side 0.8 w standing on the bottom edge, its left side at x = 11.7
// for a width of 117; a knob lower than that shows it cut at the top.
TEST_F (MixKnobTest, FrameStandsOnTheBottomEdge)
{
    knob.setBodyImage (nullptr); // so that only the frame reaches the left side
    const auto frameAt = [] (const juce::Image& picture, int y) { return picture.getPixelAt (11, y).getAlpha() > 40; };

    // The side is 0.8 x 117 = 93.6, so the top edge lies at 117 - 93.6 = 23.4: row 15 is above the
    // frame, rows 40 and 100 are beside its left edge, and column 5 is outside it.
    knob.setBounds (0, 0, 117, 117);
    auto picture = renderComponent (knob);
    EXPECT_FALSE (frameAt (picture, 15));
    EXPECT_TRUE (frameAt (picture, 40));
    EXPECT_TRUE (frameAt (picture, 100));
    EXPECT_FALSE (picture.getPixelAt (5, 60).getAlpha() > 0);

    // The frame keeps its side of 93.6, as that depends on the width alone, so its top would be at
    // 60 - 93.6 = -33.6 and the left edge already shows in row 1.
    knob.setBounds (0, 0, 117, 60);
    picture = renderComponent (knob);
    EXPECT_TRUE (frameAt (picture, 1));
    EXPECT_TRUE (frameAt (picture, 45));
}
// Automatic modes and hosts send every block, mostly the value already shown: only the
// pieces whose drawing a change moves repaint, each within its own area.
TEST (CaptionedKnob, RepaintsOnlyThePiecesAChangeMoves)
{
    const auto parameter = makeTestParameter (InputGain, -24.0f, 24.0f, 0.0f);
    const auto image = makeKnobImage();
    CaptionedScrollCnob knob (image.get(), *parameter, 0.5f, 297.0f);
    juce::Component window;
    auto* recorder = new RepaintRecorder (window); // owned by the window
    window.setCachedComponentImage (recorder);
    window.setBounds (0, 0, 120, 120);
    // JUCE drops repaints of an invisible component, so without this the recorder would see
    // nothing and the cases expecting a repaint would fail.
    window.setVisible (true);
    window.addAndMakeVisible (knob);
    knob.setBounds (10, 10, 99, 99);

    // The recorder sees areas in the window's coordinates, and the knob is offset by 10, so each
    // piece's bounds are converted before comparing.
    const auto areaOf = [&] (juce::Component& piece) { return window.getLocalArea (&piece, piece.getLocalBounds()); };
    const auto dial = areaOf (knob.getKnob()).getUnion (areaOf (knob.getValueArc()));
    const auto readout = areaOf (knob.getValueReadout());

    struct Case
    {
        const char* name;
        float decibels;
        bool dialMoves, textChanges;
    };
    // The order matters, since each case is judged against the value the one before left behind:
    // 0.1 dB moves the dial the first time and must repaint nothing the second time.
    const Case cases[] = {
        { "the value already shown", 0.0f, false, false },
        { "a step too small for the readout's text", 0.1f, true, false },
        { "the same again", 0.1f, false, false },
        { "a step that changes the text", 6.0f, true, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // Drops the repaints of the setup and of the previous case, so that only this value's are
        // judged.
        recorder->clear();
        // As the engine writes: the value, then every listener, whether or not it moved.
        const auto normalised = parameter->convertTo0to1 (c.decibels);
        parameter->setValue (normalised);
        parameter->sendValueChangedMessageToListeners (normalised);

        bool dialRepainted = false, readoutRepainted = false;
        for (const auto& area : recorder->areas)
        {
            dialRepainted = dialRepainted || area.intersects (dial);
            readoutRepainted = readoutRepainted || area.intersects (readout);
            // Intersecting is not enough: a repaint of the whole knob would touch both areas but
            // fits inside neither, so it fails here. Where nothing should move, any recorded area
            // fails.
            EXPECT_TRUE ((c.dialMoves && dial.contains (area)) || (c.textChanges && readout.contains (area)))
                << area.toString();
        }
        // The loop above passes when no area was recorded at all, so these two catch a repaint
        // that is missing.
        EXPECT_EQ (dialRepainted, c.dialMoves);
        EXPECT_EQ (readoutRepainted, c.textChanges);
    }
    // The window was declared after the knob and is destroyed first, so the knob is detached while
    // both still exist.
    window.removeChildComponent (&knob);
}
} // namespace
