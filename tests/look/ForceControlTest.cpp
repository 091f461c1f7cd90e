/*
 * Drives a force strip and the slider inside it by calling their mouse handlers directly, then
 * checks what reached the parameter, the readout and the screen. The fixture ties three parameters
 * together: the strip edits the force value, the switch turns the strip on or off, and the readout
 * shows the main value except while the bar is held. Recorders check the order of gestures and
 * values, since a host relies on each begin having its end. The last tests leave the mouse aside
 * and check the painted bar and the layout.
 */
#include "look/ControlTestSupport.h"

#include "look/ForceComponent.h"
#include "look/LookResources.h"
#include "look/VantrelClickableLabelComponent.h"
#include "look/VantrelSimpleHorizontalSlider.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class ForceControlTest : public testing::Test
{
protected:
    // W 20, H 1020: the bar is (12, 10, 5, 1000), so a bar pixel is a thousandth of the range.
    ForceControlTest() { strip.setBounds (0, 0, 20, 1020); }

    VantrelSimpleHorizontalSlider& bar() { return strip.getSlider(); }

    void press (float y, int clicks = 1)
    {
        const juce::Point<float> at { 2.0f, y };
        // Position and press position are the same, so the event does not count as moved.
        bar().mouseDown (makeMouseEvent (bar(), at, at, clicks));
    }

    void drag (float y) { bar().mouseDrag (makeMouseEvent (bar(), { 2.0f, y }, { 2.0f, 0.0f })); }
    // The release comes at (0, 0), the top of the bar, and must still write nothing: the tests
    // expect one value for each press or drag and none for letting go.
    void release() { bar().mouseUp (makeMouseEvent (bar(), {}, {})); }

    // The strip listens to its scale numbers: the framework hands it their events as they are.
    void pressOn (juce::Component& target) { strip.mouseDown (makeMouseEvent (target, { 1.0f, 1.0f }, { 1.0f, 1.0f })); }
    // Also used without a press before it, to act out a release that belongs to another
    // component's press.
    void releaseOn (juce::Component& target) { strip.mouseUp (makeMouseEvent (target, { 1.0f, 1.0f }, { 1.0f, 1.0f })); }

    void clickOn (juce::Component& target)
    {
        pressOn (target);
        releaseOn (target);
    }

    [[nodiscard]] juce::Colour colourOf (juce::Label& label) const { return label.findColour (juce::Label::textColourId); }

    // Checks all three numbers, so a second one lit by mistake fails too. Pass nullptr to expect
    // every number dim.
    void expectLit (juce::Label* lit)
    {
        for (auto* label : { &strip.getStartLabel(), &strip.getZeroLabel(), &strip.getEndLabel() })
            EXPECT_EQ (colourOf (*label), label == lit ? knobColour : dim) << label->getText();
    }

    // The default of 4 is why the tests expect the readout to say "4" whenever the bar is not
    // held.
    std::unique_ptr<juce::RangedAudioParameter> mainParameter = makeTestParameter (Ratio, 1.0f, 16.0f, 4.0f);
    // Symmetric about 0, so 0 dB is 0.5 normalised and lies in the middle of the bar.
    std::unique_ptr<juce::RangedAudioParameter> forceParameter = makeTestParameter (RatioForce, -12.0f, 12.0f, 0.0f);
    // On from the start; with it off the strip ignores the mouse.
    std::unique_ptr<juce::RangedAudioParameter> autoParameter = makeTestSwitch (IsAutoRatio, true);
    VantrelClickableLabelComponent readout { *mainParameter };
    const juce::Colour knobColour = LookResources::get().ratioColour;
    const juce::Colour dim { ForceComponent::dimColourArgb };
    // Declared last because it is built from the members above. It is also destroyed first, while
    // the parameters and the readout it was given still exist.
    ForceComponent strip { forceParameter.get(), knobColour, autoParameter.get(), &readout };
};

// With 24 dB over 1000 pixels and 12 dB at the top, the value is 12 - 0.024 y: a press at 645
// gives 12 - 15.48 = -3.48. Heights beyond the bar stop at its ends, so -40 gives 12 and 1400
// gives -12. Unrounded, 499.6 would give 0.0096, well outside the tolerance of 0.0001.
TEST_F (ForceControlTest, PressAndDragSetTheValueAtTheMouseInOneGesture)
{
    struct Case
    {
        std::initializer_list<float> ys; // press, then drags, in the bar's coordinates
        float expected;                  // dB
        const char* heldText;
    };
    const Case cases[] = {
        { { 0.0f }, 12.0f, "12.0 dB" },
        { { 500.0f }, 0.0f, "0.0 dB" },
        { { 645.0f }, -3.48f, "-3.5 dB" },
        { { 499.6f }, 0.0f, "0.0 dB" }, // the press height is rounded to a pixel
        { { 500.0f, -40.0f }, 12.0f, "12.0 dB" },
        { { 500.0f, 1400.0f }, -12.0f, "-12.0 dB" },
        { { 100.0f, 250.0f, 750.0f }, -6.0f, "-6.0 dB" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.heldText);
        // A new recorder for each case keeps the counts apart, while the parameter keeps the value
        // that the case before left.
        ParameterRecorder recorder (*forceParameter);
        auto y = c.ys.begin();
        press (*y);
        // The first height was the press; the loop steps past it, so a case with one height has no
        // drag.
        while (++y != c.ys.end())
            drag (*y);

        EXPECT_NEAR (getPlainValue (*forceParameter), c.expected, 1.0e-4f);
        EXPECT_EQ (readout.getText(), c.heldText);
        release();
        EXPECT_EQ (readout.getText(), "4");

        // Stops the test here if nothing was recorded, because front() and back() need a list that
        // is not empty.
        ASSERT_EQ (recorder.gestures(), 2);
        EXPECT_EQ (recorder.events.front().kind, ParameterRecorder::Kind::gestureBegin);
        EXPECT_EQ (recorder.events.back().kind, ParameterRecorder::Kind::gestureEnd);
        // A write that changes nothing counts as well: the fifth case presses at 0 dB, where the
        // fourth left the value, and still expects two values.
        EXPECT_EQ (recorder.values().size(), c.ys.size());
    }
}

TEST_F (ForceControlTest, DoubleClickSetsZeroOutsideAGesture)
{
    ParameterRecorder recorder (*forceParameter);
    press (200.0f);
    release();
    press (200.0f, 2);
    release();
    // The framework calls this after the second release, so the reset to zero comes when both
    // gestures are already closed.
    bar().mouseDoubleClick (makeMouseEvent (bar(), { 2.0f, 200.0f }, { 2.0f, 200.0f }, 2));

    EXPECT_FLOAT_EQ (forceParameter->getValue(), 0.5f);
    using Kind = ParameterRecorder::Kind;
    // Each of the two presses writes 12 - 4.8 = 7.2 dB inside its own gesture; the last value,
    // with no gesture around it, is the zero.
    const Kind expected[] = { Kind::gestureBegin, Kind::value, Kind::gestureEnd,
                              Kind::gestureBegin, Kind::value, Kind::gestureEnd, Kind::value };
    // Must hold before the loop, which indexes the recorded events by the expected count.
    ASSERT_EQ (recorder.events.size(), std::size (expected));
    for (size_t i = 0; i < std::size (expected); ++i)
        EXPECT_EQ (recorder.events[i].kind, expected[i]) << i;
    EXPECT_FLOAT_EQ (bar().getDrawnValue(), 0.5f);
    expectLit (&strip.getZeroLabel());
}

TEST_F (ForceControlTest, ScaleNumbersJumpWithoutAGestureAndLightWhenMatched)
{
    EXPECT_EQ (strip.getEndLabel().getText(), "12");
    EXPECT_EQ (strip.getStartLabel().getText(), "-12");

    struct Case
    {
        juce::Label* target;
        float expected;
    };
    const Case cases[] = { { &strip.getEndLabel(), 12.0f },
                           { &strip.getStartLabel(), -12.0f },
                           { &strip.getZeroLabel(), 0.0f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.target->getText());
        // 5 dB matches none of the three numbers, so all are dim and the click that follows has to
        // change the value.
        setPlainValue (*forceParameter, 5.0f);
        expectLit (nullptr);

        ParameterRecorder recorder (*forceParameter);
        clickOn (*c.target);
        EXPECT_FLOAT_EQ (getPlainValue (*forceParameter), c.expected);
        EXPECT_EQ (recorder.gestures(), 0);
        EXPECT_EQ (recorder.values().size(), 1u);
        expectLit (c.target);
    }

    ParameterRecorder recorder (*forceParameter);
    // A click on the strip itself, away from its numbers, sets nothing.
    clickOn (strip);
    EXPECT_TRUE (recorder.events.empty());

    // A release whose press began elsewhere, as the framework hands it to whatever lies under
    // the pointer when the window that had the press was closed meanwhile, is no click.
    releaseOn (strip.getEndLabel());
    // Press and release fall on different components here, which is no click on either.
    pressOn (strip);
    releaseOn (strip.getStartLabel());
    EXPECT_TRUE (recorder.events.empty());
}

TEST_F (ForceControlTest, ModeOffDimsAndDisablesTheStripWhileAutomationStillMovesTheBar)
{
    // At 12 dB the end number would be lit, so finding it dim shows that the mode decides and not
    // the value.
    setPlainValue (*forceParameter, 12.0f);
    autoParameter->setValueNotifyingHost (0.0f);

    EXPECT_FALSE (strip.isEnabled());
    EXPECT_FALSE (bar().isEnabled());
    EXPECT_EQ (bar().getBarColour(), dim);
    expectLit (nullptr);

    {
        // Lives only in this block: the write of -12 further down is meant to go through and must
        // not be recorded.
        ParameterRecorder recorder (*forceParameter);
        press (500.0f);
        drag (700.0f);
        release();
        bar().mouseDoubleClick (makeMouseEvent (bar(), {}, {}, 2));
        clickOn (strip.getZeroLabel());
        EXPECT_TRUE (recorder.events.empty());
        EXPECT_EQ (readout.getText(), "4");
    }

    setPlainValue (*forceParameter, -12.0f);
    // -12 dB is the bottom of the range, 0 normalised: the disabled bar still follows its
    // parameter.
    EXPECT_FLOAT_EQ (bar().getDrawnValue(), 0.0f);
    expectLit (nullptr); // the whole strip stays dim while the mode is off

    autoParameter->setValueNotifyingHost (1.0f);
    EXPECT_TRUE (bar().isEnabled());
    EXPECT_EQ (bar().getBarColour(), knobColour);
    // The number for -12 lights, the value written while the mode was off, so turning it on looks
    // at the current value afresh.
    expectLit (&strip.getStartLabel());
}

TEST_F (ForceControlTest, ReleaseAfterTheModeWentOffEndsThePress)
{
    ParameterRecorder recorder (*forceParameter);
    press (300.0f);
    // The mode goes off between press and release. If the release were ignored like a new press,
    // the host would be left with an open gesture and the readout with its temporary text.
    autoParameter->setValueNotifyingHost (0.0f);
    release();

    EXPECT_EQ (recorder.gestures(), 2);
    EXPECT_EQ (recorder.events.back().kind, ParameterRecorder::Kind::gestureEnd);
    EXPECT_FALSE (readout.isShowingTemporaryText());
    EXPECT_EQ (readout.getText(), "4");
}

// First and last rows of the bar's middle column that its fill covers.
std::pair<int, int> filledRows (VantrelSimpleHorizontalSlider& bar)
{
    // A row counts as filled above half alpha, so a faint smoothed edge is left out. If no row is
    // filled, both results are -1.
    const auto image = renderComponent (bar);
    int first = -1, last = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        if (image.getPixelAt (bar.getWidth() / 2, y).getAlpha() > 128)
        {
            first = first < 0 ? y : first;
            last = y;
        }
    return { first, last };
}

TEST_F (ForceControlTest, BarGrowsFromItsMiddleSquareTowardsOneEnd)
{
    // 10 x 200: the square is 8 px, centred on row 100; the travel is 192 px.
    VantrelSimpleHorizontalSlider plain { forceParameter.get(), juce::Colours::red, nullptr, {}, {} };
    // A second control on the same parameter as the strip's bar; each write below moves both.
    plain.setBounds (0, 0, 10, 200);

    struct Case
    {
        float db;
        int first, last;
    };
    // The square's centre lies at 100 - 192 * dB / 24. At 6 dB that is 52, so the fill runs from
    // the square's top at 48 to the middle square's last row, 103.
    const Case cases[] = { { 0.0f, 96, 103 }, { 12.0f, 0, 103 }, { -12.0f, 96, 199 }, { 6.0f, 48, 103 } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.db);
        setPlainValue (*forceParameter, c.db);
        const auto [first, last] = filledRows (plain);
        EXPECT_NEAR (first, c.first, 1);
        EXPECT_NEAR (last, c.last, 1);
    }
}

TEST_F (ForceControlTest, CaptionReadsUpwardInTheStripsLowerPart)
{
    strip.setBounds (0, 0, 40, 240);
    // A quarter turn counter-clockwise: x 0 to 0.75 W, y from about 0.53 H to H on screen.
    const auto caption = strip.getCaption().getBoundsInParent(); // rounded outward
    EXPECT_EQ (caption.getX(), 0);
    EXPECT_EQ (caption.getRight(), 30);
    EXPECT_NEAR (caption.getY(), 128, 1);
    EXPECT_EQ (caption.getBottom(), 240);
    // The bar stands half the strip's width in from both ends: 40 / 2 = 20, which leaves 240 - 40
    // = 200. In the fixture's strip, 20 wide, the same rule gives 10 and 1000.
    EXPECT_EQ (strip.getSlider().getBounds(), juce::Rectangle<int> (25, 20, 10, 200));
    // Centred on the middle of the strip: 110 + 20 / 2 = 120, half of 240. The negative x lets it
    // reach past the strip's left edge.
    EXPECT_EQ (strip.getZeroLabel().getBounds(), juce::Rectangle<int> (-12, 110, 40, 20));
}
} // namespace
