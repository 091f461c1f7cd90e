/*
 * Tests one scroll knob with its automatic mode, standing alone without a plug-in. A test makes
 * the seven parameters first and then the knob, which works on them through plain pointers. It
 * then drives the knob from two sides, by mouse handlers called directly and by values set on the
 * parameters, and checks the children's state, the stored value, the layout or the repaints. A
 * change made on another thread needs deliverMessages before it shows.
 */
#include "look/ControlTestSupport.h"

#include "../editor/RepaintRecorder.h"

#include "BinaryData.h"
#include "look/ForceComponent.h"
#include "look/LookResources.h"
#include "look/RoundedPathPaint.h"
#include "look/RoundedPathValueSetter.h"
#include "look/ScrollKnobComponent.h"
#include "look/ScrollKnobWithAutoComponent.h"
#include "look/SideChainComponent.h"
#include "look/VantrelClickableLabelComponent.h"
#include "look/VantrelToggleButton.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

namespace
{
std::unique_ptr<juce::Drawable> decode (const void* data, int size)
{
    return juce::Drawable::createFromImageData (data, (size_t) size);
}

// The indices of one knob's seven parameters.
struct KnobIndices
{
    int main, force, visibility, autoMode, minimum, maximum, sideChain;
};

// The braces fill KnobIndices in its declaration order. Release takes the default branch, as would
// an index that belongs to no knob.
KnobIndices indicesOf (int main)
{
    switch (main)
    {
        case Treshold:
            return { Treshold, TresoldForce, IsAutoTresholdVisible, IsAutoTreshold, MinAutoTreshold, MaxAutoTreshold,
                     IsTresholdSideChainOn };
        case Ratio:
            return { Ratio, RatioForce, IsAutoRatioVisible, IsAutoRatio, MinAutoRatio, MaxAutoRatio, IsRatioSideChainOn };
        case Attack:
            return { Attack, AttackForce, IsAutonAttackVisible, IsAutonAttack, MinAutonAttack, MaxAutonAttack,
                     IsAttackSideChainOn };
        default:
            return { Release, ReleaseForce, IsAutoReleaseVisible, IsAutoRelease, MinAutoRelease, MaxAutoRelease,
                     IsReleaseSideChainOn };
    }
}

// The seven parameters of one knob, standing alone, and its stored value.
struct KnobParameters
{
    KnobParameters (int mainIndex, float start, float end, float defaultValue, bool autoOn)
        : indices (indicesOf (mainIndex)),
          main (makeTestParameter (indices.main, start, end, defaultValue)),
          force (makeTestParameter (indices.force, -12.0f, 12.0f, 0.0f)),
          visibility (makeTestSwitch (indices.visibility, true)),
          autoMode (makeTestSwitch (indices.autoMode, autoOn)),
          minimum (makeTestParameter (indices.minimum, 0.0f, 1.0f, 0.0f)),
          maximum (makeTestParameter (indices.maximum, 0.0f, 1.0f, 1.0f)),
          sideChain (makeTestSwitch (indices.sideChain))
    {
    }

    // Declared first because members are initialised in this order and the parameters below are
    // made from it.
    KnobIndices indices;
    // The knob gets raw pointers to these, so a test declares the struct before the knob and lets
    // it outlive the knob.
    std::unique_ptr<juce::RangedAudioParameter> main, force, visibility, autoMode, minimum, maximum, sideChain;
    // Starts outside the normalised range 0 to 1, so that a write by the knob can be told from no
    // write.
    float storedValue = -1.0f;
};

// The fixture owns the two knob pictures and is made anew for each test; the knobs borrow the
// pictures and end with the test's body.
class AutoKnobTest : public testing::Test
{
protected:
    // As the mixing section makes it, before it sets the base image and the factors.
    std::unique_ptr<ScrollKnobWithAutoComponent> makeBareKnob (const juce::String& name, KnobParameters& p)
    {
        return std::make_unique<ScrollKnobWithAutoComponent> (name,
                                                                   manualImage.get(),
                                                                   autoImage.get(),
                                                                   p.main.get(),
                                                                   LookResources::get().ratioColour,
                                                                   p.force.get(),
                                                                   p.visibility.get(),
                                                                   p.autoMode.get(),
                                                                   p.minimum.get(),
                                                                   p.maximum.get(),
                                                                   p.sideChain.get(),
                                                                   &p.storedValue);
    }

    // Image and factors come before the bounds, so that the layout made by setBounds already has
    // them.
    std::unique_ptr<ScrollKnobWithAutoComponent> makeKnob (const juce::String& name, KnobParameters& p)
    {
        auto knob = makeBareKnob (name, p);
        knob->setBaseImage (LookResources::get().auto_knob_base_png.get());
        knob->setArcXFactor (1.03f);
        knob->setArcYFactor (1.03f);
        knob->setBounds (0, 0, 117, 117);
        return knob;
    }

    // Calls the handlers directly, with no hit test in between: when a press has no effect, the
    // component itself ignored it. Press and release share one point, so nothing is dragged.
    static void click (juce::Component& target)
    {
        target.mouseDown (makeMouseEvent (target, { 2.0f, 2.0f }, { 2.0f, 2.0f }));
        target.mouseUp (makeMouseEvent (target, { 2.0f, 2.0f }, { 2.0f, 2.0f }));
    }

    // The y axis points down, so dragging up lowers y: 40 pixels go from 50 to 10. The press point
    // stays the last argument throughout.
    static void dragUp (juce::Component& target, float pixels)
    {
        target.mouseDown (makeMouseEvent (target, { 5.0f, 50.0f }, { 5.0f, 50.0f }));
        target.mouseDrag (makeMouseEvent (target, { 5.0f, 50.0f - pixels }, { 5.0f, 50.0f }));
        target.mouseUp (makeMouseEvent (target, { 5.0f, 50.0f - pixels }, { 5.0f, 50.0f }));
    }

    // Weighs brightness by alpha but divides by the full area: an image half opaque white and half
    // transparent gives 0.5.
    static float meanBrightness (const juce::Image& image)
    {
        double sum = 0.0;
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
            {
                const auto c = image.getPixelAt (x, y);
                sum += c.getBrightness() * c.getFloatAlpha();
            }
        return (float) (sum / (image.getWidth() * image.getHeight()));
    }

    std::unique_ptr<juce::Drawable> manualImage = decode (BinaryData::knobs_top_png, BinaryData::knobs_top_pngSize);
    std::unique_ptr<juce::Drawable> autoImage =
        decode (BinaryData::knobs_top_inactive_png, BinaryData::knobs_top_inactive_pngSize);
};

// One round trip, on and off again by clicks, with a different main value at each switch, so that
// a store at the wrong one would show.
TEST_F (AutoKnobTest, MoveStoresTheManualValueOnlyWhenSwitchingOn)
{
    KnobParameters p (Ratio, 1.0f, 16.0f, 4.0f, false);
    p.main->setValueNotifyingHost (0.3f);
    auto knob = makeKnob ("Ratio", p);
    auto& turn = knob->getKnob();
    // Taken at the same value 0.3 as the later render, so that the comparison sees the change of
    // picture and not of position.
    const auto manualLook = renderComponent (turn);

    EXPECT_TRUE (knob->getValueArc().isVisible());
    EXPECT_FALSE (knob->getSideChainToggle().isEnabled());

    ParameterRecorder modeRecorder (*p.autoMode);
    click (knob->getMoveToggle());
    // The stored value is normalised: 0.3, not a ratio between 1 and 16.
    EXPECT_FLOAT_EQ (p.storedValue, 0.3f);
    EXPECT_FLOAT_EQ (p.autoMode->getValue(), 1.0f);
    EXPECT_EQ (modeRecorder.gestures(), 0);
    EXPECT_TRUE (knob->getMoveToggle().getToggleState());
    EXPECT_FALSE (turn.isAccessible());
    EXPECT_FALSE (knob->getValueArc().isVisible());
    EXPECT_TRUE (knob->getSideChainToggle().isEnabled());
    EXPECT_LT (meanBrightness (renderComponent (turn)), meanBrightness (manualLook) * 0.9f);

    // The knob ignores the mouse but follows the engine's writes.
    {
        // Scoped, so that the recorder is gone before the engine's write of 0.8 below.
        ParameterRecorder mainRecorder (*p.main);
        dragUp (turn, 40.0f);
        EXPECT_TRUE (mainRecorder.events.empty());
    }
    p.main->setValueNotifyingHost (0.8f);
    EXPECT_NEAR (turn.getAngle(), 0.8f * turn.getRangeRadians(), 1.0e-5f);

    // The main value is 0.8 by now; a store at this click would replace 0.3.
    click (knob->getMoveToggle());
    EXPECT_FLOAT_EQ (p.autoMode->getValue(), 0.0f);
    EXPECT_FLOAT_EQ (p.storedValue, 0.3f); // not written on the way off
    EXPECT_FALSE (knob->getMoveToggle().getToggleState());
    EXPECT_TRUE (turn.isAccessible());
    EXPECT_TRUE (knob->getValueArc().isVisible());
    EXPECT_EQ (knob->getValueArc().getArcColour(), LookResources::get().ratioColour);
    EXPECT_FALSE (knob->getSideChainToggle().isEnabled());

    ParameterRecorder mainRecorder (*p.main);
    dragUp (turn, 10.0f);
    EXPECT_FALSE (mainRecorder.events.empty());
}

// Whoever switches the mode off (automation, a preset), the knob leaves the stored value alone:
// the engine returns to the same value whether or not a window is open.
TEST_F (AutoKnobTest, ModeSwitchedFromOutsideLeavesTheStoredValue)
{
    KnobParameters p (Attack, 0.5f, 300.0f, 10.0f, false);
    auto knob = makeKnob ("Attack", p);
    p.main->setValueNotifyingHost (0.25f);
    click (knob->getMoveToggle());
    ASSERT_FLOAT_EQ (p.storedValue, 0.25f);

    p.main->setValueNotifyingHost (0.9f); // the engine at work
    // A knob that stored at this switch would hold 0.9 afterwards instead of 0.25.
    p.autoMode->setValueNotifyingHost (0.0f);
    EXPECT_FLOAT_EQ (p.storedValue, 0.25f);
    EXPECT_TRUE (knob->getKnob().isAccessible());
    EXPECT_FALSE (knob->getMoveToggle().getToggleState());
    EXPECT_FALSE (knob->getSideChainToggle().isEnabled());

    // From a host's thread the change arrives later, on the message thread.
    std::thread host ([&] { p.autoMode->setValueNotifyingHost (1.0f); });
    // Joined before the checks, so the write is complete; the knob still looks manual because its
    // update waits for the message thread.
    host.join();
    EXPECT_TRUE (knob->getKnob().isAccessible());
    deliverMessages();
    // Switching on from outside stores nothing either: the main value is 0.9, yet 0.25 stays.
    EXPECT_FLOAT_EQ (p.storedValue, 0.25f);
    EXPECT_FALSE (knob->getKnob().isAccessible());
    EXPECT_TRUE (knob->getMoveToggle().getToggleState());
    EXPECT_TRUE (knob->getSideChainToggle().isEnabled());
}

// The mode does not change in this test, so building the knob must by itself bring the children
// into the automatic state, and without storing a value.
TEST_F (AutoKnobTest, BuiltWithTheModeOnShowsTheAutomaticState)
{
    KnobParameters p (Release, 1.0f, 3000.0f, 50.0f, true);
    auto knob = makeKnob ("Release", p);

    EXPECT_FALSE (knob->getKnob().isAccessible());
    EXPECT_FALSE (knob->getValueArc().isVisible());
    EXPECT_TRUE (knob->getSideChainToggle().isEnabled());
    EXPECT_TRUE (knob->getMoveToggle().getToggleState());
    EXPECT_TRUE (knob->getForceControl().isEnabled());
    EXPECT_TRUE (knob->getAutoRange()->getMinHandle()->isEnabled());
    EXPECT_FLOAT_EQ (p.storedValue, -1.0f);
}

// This knob's side chain does not depend on the mode, unlike that of the Ratio and Attack knobs
// above, which is disabled while the mode is off.
TEST_F (AutoKnobTest, TresholdSideChainStaysUsableInBothStates)
{
    KnobParameters p (Treshold, -50.0f, 0.0f, -10.0f, false);
    auto knob = makeKnob ("Treshold", p);
    auto& sideChain = knob->getSideChainToggle();

    // The first value repeats the starting state, the second switches on and the third checks the
    // way back.
    for (const auto modeOn : { false, true, false })
    {
        SCOPED_TRACE (modeOn);
        p.autoMode->setValueNotifyingHost (modeOn ? 1.0f : 0.0f);
        EXPECT_TRUE (sideChain.isEnabled());
    }

    // The mode is off after the loop, so the click shows that the toggle really works there and
    // does not just look enabled.
    click (sideChain);
    EXPECT_FLOAT_EQ (p.sideChain->getValue(), 1.0f);
    EXPECT_TRUE (sideChain.getToggleState());
}

// Checks both directions: a click writes the parameter, and a parameter set from outside moves the
// toggle.
TEST_F (AutoKnobTest, ToggleStatesFollowTheirParameters)
{
    KnobParameters p (Ratio, 1.0f, 16.0f, 4.0f, true);
    auto knob = makeKnob ("Ratio", p);
    auto& eye = knob->getVisibilityToggle();
    auto& sideChain = knob->getSideChainToggle();
    EXPECT_TRUE (eye.getToggleState());

    ParameterRecorder eyeRecorder (*p.visibility);
    click (eye);
    EXPECT_FLOAT_EQ (p.visibility->getValue(), 0.0f);
    EXPECT_FALSE (eye.getToggleState());
    EXPECT_EQ (eyeRecorder.gestures(), 0);

    p.visibility->setValueNotifyingHost (1.0f); // a preset
    EXPECT_TRUE (eye.getToggleState());
    p.sideChain->setValueNotifyingHost (1.0f);
    EXPECT_TRUE (sideChain.getToggleState());
    click (sideChain);
    EXPECT_FLOAT_EQ (p.sideChain->getValue(), 0.0f);

    // Mode off: the side-chain toggle ignores presses.
    p.autoMode->setValueNotifyingHost (0.0f);
    // The side chain is at 0 here, so a press that got through would write 1.
    click (sideChain);
    EXPECT_FLOAT_EQ (p.sideChain->getValue(), 0.0f);
}

// A preset or the host that switches the mode off while "SC" is held down makes its release no
// click: the toggle then shows the side chain as it is, also when the same change switched it.
TEST_F (AutoKnobTest, SideChainDisabledWhileHeldShowsItsParameterAtTheRelease)
{
    // The press lights the toggle in both runs. With false the parameter stays 0, so the release
    // must leave the toggle unlit again; with true the parameter went to 1 meanwhile and the
    // toggle stays lit.
    for (const auto sideChainOnMeanwhile : { false, true })
    {
        SCOPED_TRACE (sideChainOnMeanwhile);
        KnobParameters p (Ratio, 1.0f, 16.0f, 4.0f, true);
        auto knob = makeKnob ("Ratio", p);
        auto& sideChain = knob->getSideChainToggle();
        const juce::Point<float> at { 2.0f, 2.0f };

        sideChain.mouseDown (makeMouseEvent (sideChain, at, at));
        EXPECT_TRUE (sideChain.getToggleState()); // lit at the press
        if (sideChainOnMeanwhile)
            p.sideChain->setValueNotifyingHost (1.0f);
        p.autoMode->setValueNotifyingHost (0.0f);
        sideChain.mouseUp (makeMouseEvent (sideChain, at, at));

        EXPECT_EQ (p.sideChain->getValue(), sideChainOnMeanwhile ? 1.0f : 0.0f) << "the release wrote nothing";
        EXPECT_EQ (sideChain.getToggleState(), sideChainOnMeanwhile);
        // The release must still end the pressed state although the toggle was disabled before it
        // came.
        EXPECT_FALSE (sideChain.isMouseDown());
    }
}

// The factors change between 94 and 95 and between 150 and 151, so the table has sides on both
// sides of each edge. From 150 to 151 the range's y falls from 23 to 22 although the knob grows.
TEST_F (AutoKnobTest, ChildRectanglesAtTheBandEdges)
{
    using R = juce::Rectangle<int>;
    // Rectangles are x, y, width, height. At side 117 the arc (47 + 24), the range (34 + 37) and
    // the knob (55 + 16) share the centre x 71, and the force scale ends at the bottom edge, 12 +
    // 105 = 117. A negative y is expected: the move and side-chain toggles start one or two pixels
    // above the knob's area.
    struct Case
    {
        int side;
        R force, arc, range, knob, readout, move, eye, sideChain;
    };
    // Worked out in single precision apart from the code; 94 and 151 use the outer factors.
    const Case cases[] = {
        { 94, { 0, 10, 18, 84 }, { 38, 25, 38, 38 }, { 27, 13, 60, 60 }, { 44, 30, 26, 26 },
          { 40, 82, 31, 11 }, { 41, -1, 29, 12 }, { 6, 1, 12, 6 }, { 81, -1, 12, 12 } },
        { 95, { 0, 10, 19, 85 }, { 38, 26, 39, 39 }, { 28, 15, 60, 60 }, { 45, 32, 26, 26 },
          { 40, 84, 32, 11 }, { 42, -1, 29, 12 }, { 6, 1, 12, 6 }, { 82, -1, 12, 12 } },
        { 117, { 0, 12, 23, 105 }, { 47, 31, 48, 48 }, { 34, 18, 74, 74 }, { 55, 39, 32, 32 },
          { 50, 104, 39, 14 }, { 52, -1, 36, 15 }, { 8, 1, 15, 8 }, { 101, -1, 15, 15 } },
        { 150, { 0, 15, 30, 135 }, { 61, 40, 61, 61 }, { 44, 23, 96, 96 }, { 70, 50, 42, 42 },
          { 64, 133, 51, 18 }, { 66, -2, 46, 19 }, { 10, 2, 19, 10 }, { 130, -2, 19, 19 } },
        { 151, { 0, 16, 30, 135 }, { 62, 40, 61, 61 }, { 44, 22, 96, 96 }, { 70, 49, 42, 42 },
          { 64, 132, 51, 18 }, { 67, -1, 46, 19 }, { 10, 2, 19, 11 }, { 131, -1, 19, 19 } },
        { 152, { 0, 16, 30, 136 }, { 62, 40, 61, 61 }, { 44, 22, 97, 97 }, { 71, 49, 42, 42 },
          { 65, 133, 51, 18 }, { 67, -1, 47, 19 }, { 10, 2, 19, 11 }, { 132, -1, 19, 19 } },
    };

    KnobParameters p (Ratio, 1.0f, 16.0f, 4.0f, false);
    // One knob goes through the sizes in turn, so its layout must follow from the present size
    // alone. The expected arcs hold for the factors that makeKnob sets.
    auto knob = makeKnob ("Ratio", p);
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.side);
        knob->setBounds (0, 0, c.side, c.side);
        EXPECT_EQ (knob->getForceControl().getBounds(), c.force);
        EXPECT_EQ (knob->getValueArc().getBounds(), c.arc);
        EXPECT_EQ (knob->getAutoRange()->getBounds(), c.range);
        EXPECT_EQ (knob->getKnob().getBounds(), c.knob);
        EXPECT_EQ (knob->getValueReadout().getBounds(), c.readout);
        EXPECT_EQ (knob->getMoveToggle().getBounds(), c.move);
        EXPECT_EQ (knob->getVisibilityToggle().getBounds(), c.eye);
        EXPECT_EQ (knob->getSideChainToggle().getBounds(), c.sideChain);
    }
}

// A child with a higher index is drawn later and gets the mouse first where children overlap.
// Pairs are compared for order, not for being adjacent, so other children may lie between.
TEST_F (AutoKnobTest, ChildrenStackFromValueArcToEye)
{
    KnobParameters p (Ratio, 1.0f, 16.0f, 4.0f, false);
    auto knob = makeKnob ("Ratio", p);
    const juce::Component* const order[] = { &knob->getValueArc(),       knob->getAutoRange(),
                                             &knob->getValueReadout(),   &knob->getKnob(),
                                             &knob->getForceControl(),   &knob->getSideChainToggle(),
                                             &knob->getMoveToggle(),     &knob->getVisibilityToggle() };
    for (size_t i = 1; i < std::size (order); ++i)
        EXPECT_LT (knob->getIndexOfChildComponent (order[i - 1]), knob->getIndexOfChildComponent (order[i])) << i;
}

TEST_F (AutoKnobTest, DrawsWithoutABaseImage)
{
    KnobParameters p (Ratio, 1.0f, 16.0f, 4.0f, false);
    auto knob = makeBareKnob ("Ratio", p);
    knob->setBounds (0, 0, 117, 117);
    const auto image = renderComponent (*knob);
    EXPECT_TRUE (image.isValid());

    // An image that did not decode is null: the same path.
    const auto broken = decode ("not a picture", 13);
    // Makes sure that the render below really runs with a null image.
    ASSERT_EQ (broken, nullptr);
    knob->setBaseImage (broken.get());
    EXPECT_TRUE (renderComponent (*knob).isValid());
}
// Hosts and the engine's automatic modes send parameters again with the values they hold:
// nothing of the knob may repaint for that, in either mode; a real change still repaints.
TEST_F (AutoKnobTest, ParametersSentAgainUnchangedRepaintNothing)
{
    for (const auto autoOn : { false, true })
    {
        SCOPED_TRACE (autoOn ? "automatic mode on" : "automatic mode off");
        KnobParameters p (Ratio, 1.0f, 16.0f, 4.0f, autoOn);
        p.minimum->setValueNotifyingHost (0.2f);
        p.maximum->setValueNotifyingHost (0.7f);
        auto knob = makeKnob ("Ratio", p);
        juce::Component window;
        auto* recorder = new RepaintRecorder (window); // owned by the window
        window.setCachedComponentImage (recorder);
        window.setBounds (0, 0, 117, 117);
        // JUCE drops repaints of an invisible component: without this the count would stay 0
        // whatever the knob does.
        window.setVisible (true);
        window.addAndMakeVisible (*knob);
        // Delivers what is still queued from building, before the counting starts.
        deliverMessages();

        for (auto* parameter : { p.main.get(), p.force.get(), p.visibility.get(), p.autoMode.get(), p.minimum.get(),
                                 p.maximum.get(), p.sideChain.get() })
        {
            SCOPED_TRACE (parameter->getName (100));
            const auto value = parameter->getValue();
            // Tells the listeners although the value is the same, as when a host repeats a
            // parameter.
            const auto sendAgain = [&]
            {
                parameter->setValue (value);
                parameter->sendValueChangedMessageToListeners (value);
            };
            // The first may still change something (the force scale lights its number
            // whatever the mode); from then on the same value is the same picture.
            sendAgain();
            recorder->clear();
            sendAgain();
            sendAgain();
            EXPECT_EQ (recorder->count, 0) << recorder->areas.getBounds().toString();

            // Jumps to the farther end, 0.2 to 1 or 0.7 to 0, so the change is at least 0.5. It
            // also proves that the recorder sees this parameter's repaints; otherwise a count of 0
            // would mean nothing.
            parameter->setValueNotifyingHost (value > 0.5f ? 0.0f : 1.0f);
            EXPECT_GT (recorder->count, 0);
            // Puts the value back, so that the next parameter is tested in the same mode: autoMode
            // is in this list too.
            parameter->setValueNotifyingHost (value);
        }
        window.removeChildComponent (knob.get());
    }
}
} // namespace
