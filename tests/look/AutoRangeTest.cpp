#include "look/ControlTestSupport.h"

#include "look/LookResources.h"
#include "look/RoundedPathValueSetter.h"
#include "look/RoundedValueChanger.h"
#include "look/VantrelClickableLabelComponent.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class AutoRangeTest : public testing::Test
{
protected:
    AutoRangeTest()
    {
        readout.setSuffix (" dB");
        setter.setBounds (0, 0, 100, 100);
    }

    RoundedValueChanger& handle (bool isMin) const { return isMin ? *setter.getMinHandle() : *setter.getMaxHandle(); }

    // A press, then moves to the given vertical offsets from it (screen pixels, down positive).
    // The handle moves along its circle as its value changes, so each event is placed where
    // that screen point lies in the handle's coordinates at that moment, as the framework does.
    static void pressAndDrag (RoundedValueChanger& target, std::initializer_list<float> offsets)
    {
        const auto pressOnScreen = target.localPointToGlobal (juce::Point<float> { 5.0f, 5.0f });
        const auto press = target.getLocalPoint (nullptr, pressOnScreen);
        target.mouseDown (makeMouseEvent (target, press, press));
        for (const auto offset : offsets)
            target.mouseDrag (makeMouseEvent (target, target.getLocalPoint (nullptr, pressOnScreen.translated (0.0f, offset)), press));
    }

    static void release (RoundedValueChanger& target) { target.mouseUp (makeMouseEvent (target, {}, {})); }

    std::unique_ptr<juce::RangedAudioParameter> mainParameter = makeTestParameter (Treshold, -50.0f, 0.0f, -10.0f);
    std::unique_ptr<juce::RangedAudioParameter> minParameter = makeTestParameter (MinAutoTreshold, 0.0f, 1.0f, 0.0f);
    std::unique_ptr<juce::RangedAudioParameter> maxParameter = makeTestParameter (MaxAutoTreshold, 0.0f, 1.0f, 1.0f);
    std::unique_ptr<juce::RangedAudioParameter> autoParameter = makeTestSwitch (IsAutoTreshold, true);
    VantrelClickableLabelComponent readout { *mainParameter };
    const juce::Colour knobColour = LookResources::get().tresholdColour;
    RoundedPathValueSetter setter { minParameter.get(), maxParameter.get(), knobColour, autoParameter.get(), &readout };
};

TEST_F (AutoRangeTest, DraggingSweepsTheRangeInHundredPixelsAndClamps)
{
    struct Case
    {
        bool isMin;
        float start;
        std::initializer_list<float> offsets;
        float expected;
        const char* heldText;
    };
    const Case cases[] = {
        { false, 0.0f, { -100.0f }, 1.0f, "MAX: 100%" },
        { false, 0.0f, { -60.0f, -130.0f }, 1.0f, "MAX: 100%" },
        { true, 0.3f, { 50.0f }, 0.0f, "MIN: 0%" },
        { true, 0.5f, { -10.0f, -25.0f }, 0.75f, "MIN: 75%" },
        // Coming back after overshooting the top counts from the top, not from the overshoot.
        { true, 0.9f, { -40.0f, -20.0f }, 0.8f, "MIN: 80%" },
        { true, 0.2f, { 3.0f, 6.0f, 2.0f }, 0.18f, "MIN: 18%" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.heldText) + " from " + juce::String (c.start));
        auto& parameter = c.isMin ? *minParameter : *maxParameter;
        parameter.setValueNotifyingHost (c.start);
        ParameterRecorder recorder (parameter);

        pressAndDrag (handle (c.isMin), c.offsets);
        EXPECT_NEAR (parameter.getValue(), c.expected, 1.0e-5f);
        EXPECT_EQ (readout.getText(), c.heldText);

        release (handle (c.isMin));
        EXPECT_EQ (readout.getText(), "-10 dB");
        ASSERT_EQ (recorder.gestures(), 2);
        EXPECT_EQ (recorder.events.front().kind, ParameterRecorder::Kind::gestureBegin);
        EXPECT_EQ (recorder.events.back().kind, ParameterRecorder::Kind::gestureEnd);
        EXPECT_EQ (recorder.values().size(), c.offsets.size() + 1); // the press re-sends the value
    }
}

TEST_F (AutoRangeTest, PressWithoutMovementResendsTheValueAndShowsRoundedPercent)
{
    minParameter->setValueNotifyingHost (0.125f);
    ParameterRecorder recorder (*minParameter);

    pressAndDrag (*setter.getMinHandle(), {});
    EXPECT_EQ (readout.getText(), "MIN: 13%"); // half away from zero
    mainParameter->setValueNotifyingHost (0.0f);
    EXPECT_EQ (readout.getText(), "MIN: 13%"); // held against updates of the knob's own value
    release (*setter.getMinHandle());

    EXPECT_EQ (readout.getText(), "-50 dB");
    ASSERT_EQ (recorder.events.size(), 3u);
    EXPECT_EQ (recorder.events[0].kind, ParameterRecorder::Kind::gestureBegin);
    EXPECT_EQ (recorder.events[1].kind, ParameterRecorder::Kind::value);
    EXPECT_FLOAT_EQ (recorder.events[1].value, 0.125f);
    EXPECT_EQ (recorder.events[2].kind, ParameterRecorder::Kind::gestureEnd);
}

TEST_F (AutoRangeTest, HandlesSitOnTheirCircleAndAppearOnlyOnceSized)
{
    RoundedPathValueSetter unsized { minParameter.get(), maxParameter.get(), knobColour, autoParameter.get(), &readout };
    EXPECT_TRUE (unsized.getMinHandle()->getBounds().isEmpty());

    // 100 x 100: radius 44 around (50, 50), handles 20 px; MIN at 212 degrees for 0, MAX at
    // 212 + 292.5 degrees for 1.
    EXPECT_EQ (setter.getMinHandle()->getBounds(), juce::Rectangle<int> (16, 77, 20, 20));
    EXPECT_EQ (setter.getMaxHandle()->getBounds(), juce::Rectangle<int> (65, 75, 20, 20));

    // Automation moves a handle even while the mode is off.
    autoParameter->setValueNotifyingHost (0.0f);
    minParameter->setValueNotifyingHost (1.0f);
    EXPECT_EQ (setter.getMinHandle()->getBounds(), juce::Rectangle<int> (66, 75, 20, 20));
    EXPECT_NEAR (setter.getMinHandle()->getAngle(), 4.9829149f, 1.0e-5f);
    minParameter->setValueNotifyingHost (0.0f);
    EXPECT_NEAR (setter.getMinHandle()->getAngle(), -0.34906587f, 1.0e-5f);
}

TEST_F (AutoRangeTest, MinPastMaxTurnsBothHandlesWhiteAndSpansFromTheLowerEnd)
{
    struct Case
    {
        float minimum, maximum;
        bool crossed;
        float lower, upper;
    };
    const Case cases[] = {
        { 0.2f, 0.6f, false, 0.2f, 0.6f },
        { 0.8f, 0.3f, true, 0.3f, 0.8f },
        { 0.3f, 0.3f, false, 0.3f, 0.3f }, // equal is not crossed
        { 0.1f, 0.3f, false, 0.1f, 0.3f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.minimum) + " / " + juce::String (c.maximum));
        maxParameter->setValueNotifyingHost (c.maximum);
        minParameter->setValueNotifyingHost (c.minimum);
        const auto fill = c.crossed ? juce::Colours::white : knobColour;
        EXPECT_EQ (setter.getMinHandle()->getFillColour(), fill);
        EXPECT_EQ (setter.getMaxHandle()->getFillColour(), fill);
        EXPECT_FLOAT_EQ (setter.getLowerValue(), c.lower);
        EXPECT_FLOAT_EQ (setter.getUpperValue(), c.upper);
    }
}

// The arc's pixel at twelve o'clock, the middle of its band (100 x 100: radius 38.56, band 4).
juce::Colour colourAtTop (RoundedPathValueSetter& setter)
{
    return renderComponent (setter).getPixelAt (50, 13);
}

TEST_F (AutoRangeTest, ModeOffGreysTheArcAndHandlesAndIgnoresTheMouse)
{
    const auto on = colourAtTop (setter);
    EXPECT_GT (on.getGreen(), on.getRed() + 40); // the knob's green

    autoParameter->setValueNotifyingHost (0.0f);
    const auto off = colourAtTop (setter);
    EXPECT_NEAR (off.getRed(), off.getGreen(), 8);
    EXPECT_NEAR (off.getGreen(), off.getBlue(), 8);
    EXPECT_GT (off.getBrightness(), 0.2f);
    EXPECT_FALSE (setter.getMinHandle()->isEnabled());

    ParameterRecorder recorder (*minParameter);
    pressAndDrag (*setter.getMinHandle(), { -50.0f });
    release (*setter.getMinHandle());
    EXPECT_TRUE (recorder.events.empty());
    EXPECT_EQ (readout.getText(), "-10 dB");

    autoParameter->setValueNotifyingHost (1.0f);
    EXPECT_TRUE (setter.getMaxHandle()->isEnabled());
    EXPECT_EQ (colourAtTop (setter), on);
}

TEST_F (AutoRangeTest, MinEqualToMaxDrawsOnlyTheRoundCaps)
{
    minParameter->setValueNotifyingHost (1.0f);
    maxParameter->setValueNotifyingHost (1.0f);
    // The value 1 sits at 217 + 284.5 = 501.5 degrees (141.5): the caps make a dot there.
    const auto image = renderComponent (setter);
    const auto angle = juce::degreesToRadians (501.5f);
    const auto dot = juce::Point<float> (50.0f + 36.56f * std::sin (angle), 50.0f - 36.56f * std::cos (angle));
    EXPECT_GT (image.getPixelAt ((int) dot.x, (int) dot.y).getAlpha(), 200);
    EXPECT_EQ (colourAtTop (setter).getAlpha(), 0); // no band elsewhere
}

// A mode switched by automation or a preset while a handle is held: the release still ends the
// gesture and hands the readout back.
TEST_F (AutoRangeTest, ReleaseAfterTheModeWentOffEndsThePress)
{
    ParameterRecorder recorder (*maxParameter);
    pressAndDrag (*setter.getMaxHandle(), { 20.0f });
    autoParameter->setValueNotifyingHost (0.0f);
    release (*setter.getMaxHandle());

    EXPECT_EQ (recorder.events.back().kind, ParameterRecorder::Kind::gestureEnd);
    EXPECT_EQ (recorder.gestures(), 2);
    EXPECT_FALSE (readout.isShowingTemporaryText());
    EXPECT_EQ (readout.getText(), "-10 dB");
}
} // namespace
