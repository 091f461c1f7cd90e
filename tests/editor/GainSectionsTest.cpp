/*
 * Checks the input and output gain sections: where their children lie, and that each control
 * writes its own parameter and no other. The fixture switches three parameters off, then builds
 * both sections on one processor without opening a window. Tests send mouse events straight to a
 * child and read the result from the parameter, comparing snapshots of the whole list where side
 * effects matter. The make-up test also runs the other way, from parameter to light, on the same
 * thread and from another one.
 */
#include "TestHelpers.h"
#include "look/ControlTestSupport.h"

#include "editor/InGainComponent.h"
#include "editor/OutGainComponent.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>

namespace
{
using Rect = juce::Rectangle<int>;

class GainSectionsTest : public testing::Test
{
protected:
    GainSectionsTest()
    {
        // A fresh instance holds a factory preset; start from every switch off.
        for (auto index : { Preamp, Limiter, AutoMakeup })
            parameter (index).setValueNotifyingHost (0.0f);
        // Built after the switches are cleared, so the controls start from the same state as their
        // parameters.
        input = std::make_unique<InGainComponent> (processor);
        output = std::make_unique<OutGainComponent> (processor);
        input->setSize (99, 143);
        output->setSize (99, 143);
    }

    juce::RangedAudioParameter& parameter (int index) { return *processor.getParameterList()[(size_t) index]; }

    // Holds normalised values by parameter index, so comparing two snapshots shows a change to any
    // parameter, not just the one under test.
    std::array<float, NumParameters> snapshot()
    {
        std::array<float, NumParameters> values {};
        for (int i = 0; i < NumParameters; ++i)
            values[(size_t) i] = parameter (i).getValue();
        return values;
    }

    // Calls the handlers directly, so JUCE never sends mouseDoubleClick(); a double click reaches
    // the component only as the event's click count. Press and release share one point, so nothing
    // is dragged.
    static void click (juce::Component& component, int clicks = 1)
    {
        const auto centre = component.getLocalBounds().getCentre().toFloat();
        component.mouseDown (makeMouseEvent (component, centre, centre, clicks));
        component.mouseUp (makeMouseEvent (component, centre, centre, clicks));
    }

    // The sections are built on the processor and are declared after it, so they are destroyed
    // first.
    ScopedTempHome home;
    VantrelCompressorAudioProcessor processor;
    std::unique_ptr<InGainComponent> input;
    std::unique_ptr<OutGainComponent> output;
};

TEST_F (GainSectionsTest, ChildRectanglesAtBothWindowSizes)
{
    struct Case
    {
        int width, height;
        Rect knob, preamp, makeup, limiter;
    };
    // The knob's square starts above the section and reaches under its neighbours: at 99 x 143 it
    // covers rows -14 to 84, while the make-up toggle starts at row 78 and the preamp switch at
    // 83.
    const Case cases[] = {
        { 99, 143, { 0, -14, 99, 99 }, { 0, 83, 99, 42 }, { 24, 78, 49, 17 }, { 0, 97, 99, 42 } },
        { 129, 186, { 0, -18, 129, 129 }, { 0, 108, 129, 55 }, { 32, 102, 64, 22 }, { 0, 126, 129, 55 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        input->setSize (c.width, c.height);
        output->setSize (c.width, c.height);
        EXPECT_EQ (input->getKnob().getBounds(), c.knob);
        EXPECT_EQ (input->getPreampSwitch().getBounds(), c.preamp);
        EXPECT_EQ (output->getKnob().getBounds(), c.knob);
        EXPECT_EQ (output->getMakeupToggle().getBounds(), c.makeup);
        EXPECT_EQ (output->getLimiterSwitch().getBounds(), c.limiter);
    }

    // No caption and no readout: the range's ends stand under the knob.
    for (auto* knob : { &input->getKnob(), &output->getKnob() })
    {
        EXPECT_FALSE (knob->getValueReadout().isVisible());
        EXPECT_TRUE (knob->getRangeStartLabel().isVisible());
        EXPECT_EQ (knob->getRangeStartLabel().getText(), "-24 dB");
        EXPECT_EQ (knob->getRangeEndLabel().getText(), "24 dB");
    }

    // Bottom to top; the toggle lies over the lower part of the knob's square.
    EXPECT_EQ (input->getIndexOfChildComponent (&input->getKnob()), 0);
    EXPECT_EQ (input->getIndexOfChildComponent (&input->getPreampSwitch()), 1);
    EXPECT_EQ (output->getIndexOfChildComponent (&output->getKnob()), 0);
    EXPECT_EQ (output->getIndexOfChildComponent (&output->getLimiterSwitch()), 1);
    EXPECT_EQ (output->getIndexOfChildComponent (&output->getMakeupToggle()), 2);
}

TEST_F (GainSectionsTest, AutoMakeupClickInvertsTheParameterAndTheLightFollowsIt)
{
    auto& makeup = parameter (AutoMakeup);
    auto& toggle = output->getMakeupToggle();
    ParameterRecorder recorder (makeup);

    struct Case
    {
        const char* name;
        float before;
        float after;
    };
    const Case cases[] = { { "off: on", 0.0f, 1.0f }, { "on: off", 1.0f, 0.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        makeup.setValueNotifyingHost (c.before);
        EXPECT_EQ (toggle.getToggleState(), c.before != 0.0f) << "set from elsewhere, the light shows it";
        // Drops the change made by the set-up line above, so the recorder holds just what the
        // click writes: one value and no gesture.
        recorder.clear();

        click (toggle);
        EXPECT_EQ (makeup.getValue(), c.after);
        EXPECT_EQ (toggle.getToggleState(), c.after != 0.0f);
        EXPECT_EQ (recorder.values(), std::vector<float> { c.after });
        EXPECT_EQ (recorder.gestures(), 0);
    }

    // Automation from another thread reaches the light later, on the message thread.
    std::thread host ([&] { makeup.setValueNotifyingHost (1.0f); });
    // The join makes sure the change has been made before messages are delivered; otherwise the
    // light could be checked too early.
    host.join();
    deliverMessages();
    EXPECT_TRUE (toggle.getToggleState());
    click (toggle);
    EXPECT_EQ (makeup.getValue(), 0.0f) << "the next click inverts the real value";
}

TEST_F (GainSectionsTest, EachSwitchWritesOnlyItsOwnParameter)
{
    struct Case
    {
        const char* name;
        VantrelSwapButton& button;
        int index;
    };
    const Case cases[] = { { "Preamp", input->getPreampSwitch(), Preamp },
                           { "Limiter", output->getLimiterSwitch(), Limiter } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The fixture leaves both switches off, so the first click must give 1 and the second 0.
        for (const auto expected : { 1.0f, 0.0f })
        {
            // Taken before the click and then edited in one slot, so the comparison fails if the
            // click touches any other parameter.
            auto values = snapshot();
            click (c.button.getSwitchBody());
            values[(size_t) c.index] = expected;
            EXPECT_EQ (snapshot(), values);
        }
    }
}

TEST_F (GainSectionsTest, DoubleClickReturnsEitherKnobToZeroDecibels)
{
    struct Case
    {
        const char* name;
        CaptionedScrollCnob& knob;
        int index;
    };
    const Case cases[] = { { "input", input->getKnob(), InputGain }, { "output", output->getKnob(), OutputGain } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        setPlainValue (parameter (c.index), 12.0f);
        // Blanks the tested knob's own slot, so the two snapshots compare every parameter except
        // the one meant to change.
        const auto others = [&] {
            auto values = snapshot();
            values[(size_t) c.index] = 0.0f;
            return values;
        };
        const auto before = others();

        auto& turning = c.knob.getKnob();
        click (turning);
        EXPECT_FLOAT_EQ (getPlainValue (parameter (c.index)), 12.0f) << "a single click changes nothing";
        click (turning, 2);
        // The range runs from -24 to 24 dB, and its middle, 0.5, stands for 0 dB. The decibel
        // check uses an absolute tolerance, because a relative one leaves almost no room around
        // zero.
        EXPECT_FLOAT_EQ (parameter (c.index).getValue(), 0.5f);
        EXPECT_NEAR (getPlainValue (parameter (c.index)), 0.0f, 1.0e-5f);
        EXPECT_EQ (others(), before);
    }
}
} // namespace
