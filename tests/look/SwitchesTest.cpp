/*
 * Drives three switch controls with made-up mouse events and checks what reaches the parameter,
 * the picture and the child layout. The switch body writes its parameter itself, either during a
 * drag or on a release that had no long enough drag, and takes its handle position back from the
 * parameter. The swap button is checked for where it puts its captions and such a body. The toggle
 * keeps a lit state of its own, flips it on the press and calls an action on the release; the last
 * test ties that state to a parameter through an attachment.
 */
#include "look/ControlTestSupport.h"

#include "look/LookResources.h"
#include "look/SwapClickComponent.h"
#include "look/VantrelSwapButton.h"
#include "look/VantrelToggleButton.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
// ---------------------------------------------------------------------------------------------
// Switch body

class SwitchBodyTest : public testing::Test
{
protected:
    // The size the swap button gives its body at 99 x 42. The events below use y = 6, half its
    // height.
    SwitchBodyTest() { body.setBounds (0, 0, 59, 12); }

    // One press at pressX, drags to each x in turn, release at the last one.
    void press (int pressX, const std::vector<int>& dragXs)
    {
        const juce::Point<float> down ((float) pressX, 6.0f);
        body.mouseDown (makeMouseEvent (body, down, down));
        // With no drags the release lands on the press position, so an empty list makes a plain
        // click.
        auto last = down;
        for (const auto x : dragXs)
        {
            last = { (float) x, 6.0f };
            body.mouseDrag (makeMouseEvent (body, last, down));
        }
        body.mouseUp (makeMouseEvent (body, last, down));
    }

    // Must stay above body, which is built from it: members are destroyed in reverse order, so the
    // parameter outlives the control.
    std::unique_ptr<juce::RangedAudioParameter> preamp = makeTestSwitch (Preamp);
    SwapClickComponent body { *preamp };
};

TEST_F (SwitchBodyTest, ClicksToggleAndDragsOfFivePixelsSet)
{
    struct Case
    {
        const char* name;
        bool startsOn;
        std::vector<int> drags; // x positions after a press at 20
        bool endsOn;
        // Values the parameter reports, in order. Empty when a drag asks for the state the switch
        // already has.
        std::vector<float> writes;
    };
    // Distance counts from the press until a drag switches, then from a new origin. With { 25, 20
    // }, 25 is 5 px right of 20 and sets on; 20 is then 5 px left of 25 and sets off, although it
    // is back at the press. With { 23, 17, 21 }, 17 is 6 px left of 23 but only 3 px from the
    // press, so nothing switches and the release toggles.
    const Case cases[] = {
        { "click on off", false, {}, true, { 1.0f } },
        { "click on on", true, {}, false, { 0.0f } },
        { "4 px right is still a click", false, { 24 }, true, { 1.0f } },
        { "4 px left is still a click", true, { 16 }, false, { 0.0f } },
        { "5 px right sets on, release keeps it", false, { 25 }, true, { 1.0f } },
        { "5 px left sets off", true, { 15 }, false, { 0.0f } },
        { "5 px right when on writes nothing new", true, { 25 }, true, {} },
        { "steps add up", false, { 22, 24, 25 }, true, { 1.0f } },
        { "right then left within one press", false, { 25, 20 }, false, { 1.0f, 0.0f } },
        { "back and forth below 5 px is a click", false, { 23, 17, 21 }, true, { 1.0f } },
        { "a long drag switches once per 5 px", false, { 40, 45 }, true, { 1.0f } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        setPlainValue (*preamp, c.startsOn ? 1.0f : 0.0f);
        // All cases share one body, so the start value has to have reached it before the press.
        ASSERT_EQ (body.isSwitchedOn(), c.startsOn);

        // Made after the start value is set, so that it records only what the press, drags and
        // release write.
        ParameterRecorder recorder (*preamp);
        press (20, c.drags);

        EXPECT_EQ (recorder.values(), c.writes);
        EXPECT_EQ (recorder.gestures(), 0);
        EXPECT_EQ (preamp->getValue(), c.endsOn ? 1.0f : 0.0f);
        EXPECT_EQ (body.isSwitchedOn(), c.endsOn);
    }
}

TEST_F (SwitchBodyTest, EachPressMeasuresFromItsOwnPosition)
{
    press (10, { 13 }); // a click: on
    press (40, { 43 }); // 3 px from this press, not 33 from the last one: a click again
    // On after the first click, off after the second. Measured from the old press at 10, x = 43
    // would be a drag to the right and leave the switch on.
    EXPECT_EQ (preamp->getValue(), 0.0f);
}

// The framework hands a release to whatever lies under the pointer when the component that
// had the press is gone (its window was closed while the button was held): no click.
TEST_F (SwitchBodyTest, AReleaseWithoutItsPressWritesNothing)
{
    ParameterRecorder recorder (*preamp);
    const juce::Point<float> at (20.0f, 6.0f);
    body.mouseUp (makeMouseEvent (body, at, at));
    press (20, {}); // a real click still toggles, and its release is the last that counts
    body.mouseUp (makeMouseEvent (body, at, at));
    // A stray release that counted would add a write of its own: 1, 0 if one of them did, 1, 0, 1
    // if both did.
    EXPECT_EQ (recorder.values(), std::vector<float> { 1.0f });
}

TEST_F (SwitchBodyTest, TheHandleFollowsTheParameterAndSitsAtItsEnd)
{
    const auto& look = LookResources::get();
    body.setRailImage (look.switch_rail_png.get());
    body.setHandleImage (look.switch_handle_png.get());
    // At this width the two 40 px ends compared below leave out the 20 px in the middle.
    body.setBounds (0, 0, 100, 20);

    // Brightness summed over one end of the rail.
    const auto brightness = [] (const juce::Image& image, int fromX, int toX)
    {
        // Weighted by alpha, so a transparent pixel adds nothing whatever colour it holds.
        float sum = 0.0f;
        for (int x = fromX; x < toX; ++x)
            for (int y = 0; y < image.getHeight(); ++y)
                sum += image.getPixelAt (x, y).getBrightness() * image.getPixelAt (x, y).getFloatAlpha();
        return sum;
    };

    const auto off = renderComponent (body);
    EXPECT_GT (brightness (off, 0, 40), brightness (off, 60, 100));

    setPlainValue (*preamp, 1.0f); // automation, no click
    EXPECT_TRUE (body.isSwitchedOn());
    const auto on = renderComponent (body);
    EXPECT_GT (brightness (on, 60, 100), brightness (on, 0, 40));
}

TEST_F (SwitchBodyTest, AChangeFromAnotherThreadMovesTheHandleOnTheMessageThread)
{
    // join() finishes the write first, so the loop waits only for the update to arrive through the
    // message queue. The limit of 100 rounds turns a lost update into a failed test, not an
    // endless wait.
    std::thread ([this] { setPlainValue (*preamp, 1.0f); }).join();
    for (int i = 0; i < 100 && ! body.isSwitchedOn(); ++i)
        deliverMessages (5);
    EXPECT_TRUE (body.isSwitchedOn());

    // The click after it inverts the real value.
    press (20, {});
    EXPECT_EQ (preamp->getValue(), 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Swap button

TEST (SwapButtonTest, PlacesCaptionEndsAndBodyAtBothSizes)
{
    auto limiter = makeTestSwitch (Limiter);
    VantrelSwapButton button ("Limiter", *limiter);

    struct Case
    {
        int w, h;
        juce::Rectangle<int> caption, off, on, body;
        float captionFont, endFont;
    };
    // The rectangles fit fractions of the size cut to whole pixels. At 129 x 55 the body has x 0.2
    // x 129 = 25.8, so 25, y 0.4 x 55 = 22, width 0.6 x 129 = 77.4, so 77, and height 0.3 x 55 =
    // 16.5, so 16. Fonts keep their fraction: 55 / 4 = 13.75, and 0.7 of that is 9.625.
    const Case cases[] = {
        { 99, 42, { 0, 0, 99, 21 }, { 19, 31, 19, 10 }, { 59, 31, 19, 10 }, { 19, 16, 59, 12 }, 10.5f, 7.35f },
        { 129, 55, { 0, 0, 129, 27 }, { 25, 41, 25, 13 }, { 77, 41, 25, 13 }, { 25, 22, 77, 16 }, 13.75f, 9.625f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.w);
        button.setSize (c.w, c.h);

        std::vector<juce::Label*> labels;
        for (auto* child : button.getChildren())
            if (auto* label = dynamic_cast<juce::Label*> (child))
                labels.push_back (label);
        // The labels are told apart by child order alone, so the count must hold before they are
        // indexed.
        ASSERT_EQ (labels.size(), 3u);

        EXPECT_EQ (labels[0]->getText(), "Limiter");
        EXPECT_EQ (labels[1]->getText(), "Off");
        EXPECT_EQ (labels[2]->getText(), "On");
        EXPECT_EQ (labels[0]->getBounds(), c.caption);
        EXPECT_EQ (labels[1]->getBounds(), c.off);
        EXPECT_EQ (labels[2]->getBounds(), c.on);
        EXPECT_EQ (button.getSwitchBody().getBounds(), c.body);
        EXPECT_NEAR (labels[0]->getFont().getHeight(), c.captionFont, 1.0e-4f);
        EXPECT_NEAR (labels[1]->getFont().getHeight(), c.endFont, 1.0e-4f);
        EXPECT_EQ (labels[2]->findColour (juce::Label::textColourId), juce::Colour (0xFFA2B4BA));
    }
}

// ---------------------------------------------------------------------------------------------
// Toggle

class ToggleTest : public testing::Test
{
protected:
    ToggleTest() { toggle.setSize (35, 15); }

    void pressAt (juce::Point<float> position) { toggle.mouseDown (makeMouseEvent (toggle, position, position)); }
    // The event's press position is fixed at the point where the tests of this fixture press.
    void releaseAt (juce::Point<float> position) { toggle.mouseUp (makeMouseEvent (toggle, position, { 10.0f, 7.0f })); }

    // Taken inside the action, because the held flag is already cleared when mouseUp() returns.
    struct Seen
    {
        bool lit;
        bool held;
    };
    std::vector<Seen> clicks;
    VantrelToggleButton toggle { "BYPASS", [this] { clicks.push_back ({ toggle.getToggleState(), toggle.isMouseDown() }); } };
};

TEST_F (ToggleTest, APressFlipsAtOnceAndTheReleaseClicksWhileStillHeld)
{
    pressAt ({ 10.0f, 7.0f });
    EXPECT_TRUE (toggle.getToggleState());
    EXPECT_TRUE (toggle.isMouseDown());
    EXPECT_TRUE (clicks.empty());

    // Let go far outside: the release still clicks.
    releaseAt ({ 300.0f, -50.0f });
    ASSERT_EQ (clicks.size(), 1u);
    EXPECT_TRUE (clicks[0].lit);
    EXPECT_TRUE (clicks[0].held);
    EXPECT_FALSE (toggle.isMouseDown());

    pressAt ({ 10.0f, 7.0f });
    releaseAt ({ 10.0f, 7.0f });
    ASSERT_EQ (clicks.size(), 2u);
    EXPECT_FALSE (clicks[1].lit);
}

TEST_F (ToggleTest, ADisabledToggleIgnoresTheMouse)
{
    // Disabling the parent makes isEnabled() false for the toggle too, while the toggle's own flag
    // stays set.
    juce::Component parent;
    parent.addAndMakeVisible (toggle);
    parent.setEnabled (false);

    pressAt ({ 10.0f, 7.0f });
    releaseAt ({ 10.0f, 7.0f });
    EXPECT_FALSE (toggle.getToggleState());
    EXPECT_FALSE (toggle.isMouseDown());
    EXPECT_TRUE (clicks.empty());

    // Disabled between press and release: no click, the flip is taken back, nothing stays held.
    parent.setEnabled (true);
    pressAt ({ 10.0f, 7.0f });
    parent.setEnabled (false);
    releaseAt ({ 10.0f, 7.0f });
    EXPECT_FALSE (toggle.getToggleState());
    EXPECT_FALSE (toggle.isMouseDown());
    EXPECT_TRUE (clicks.empty());

    // A release whose press was ignored is no click either.
    parent.setEnabled (true);
    releaseAt ({ 10.0f, 7.0f });
    EXPECT_TRUE (clicks.empty());
}

TEST (ToggleWithoutActionTest, AnUnsetActionDoesNothing)
{
    VantrelToggleButton toggle ("MOVE", {});
    toggle.setSize (35, 15);
    const juce::Point<float> at (10.0f, 7.0f);

    EXPECT_NO_THROW (toggle.mouseDown (makeMouseEvent (toggle, at, at)));
    EXPECT_NO_THROW (toggle.mouseUp (makeMouseEvent (toggle, at, at)));
    // The flip belongs to the press, so it stays even with no action to call.
    EXPECT_TRUE (toggle.getToggleState());
    EXPECT_FALSE (toggle.isMouseDown());
}

TEST (TogglePaintTest, DrawsTheImageOfItsStateAndColoursItsText)
{
    const auto& look = LookResources::get();
    // Empty text leaves no glyphs in the picture, so what isBlank() finds can only come from an
    // image.
    VantrelToggleButton toggle ({}, {});
    toggle.setSize (35, 15);
    toggle.setOnImage (look.auto_button_clickon_png.get());

    const auto isBlank = [] (const juce::Image& image)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() != 0)
                    return false;
        return true;
    };

    auto* label = dynamic_cast<juce::Label*> (toggle.getChildComponent (0));
    ASSERT_NE (label, nullptr);
    const auto colourBefore = label->findColour (juce::Label::textColourId);

    // No off image: nothing but the (empty) text, and the text colour is left alone.
    EXPECT_TRUE (isBlank (renderComponent (toggle)));
    EXPECT_EQ (label->findColour (juce::Label::textColourId), colourBefore);

    toggle.setToggleState (true);
    EXPECT_FALSE (isBlank (renderComponent (toggle)));
    EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colour (0xFFA2B4BA));

    toggle.setOffImage (look.auto_button_png.get());
    toggle.setToggleState (false);
    EXPECT_FALSE (isBlank (renderComponent (toggle)));
    // The leading 4C is the alpha, 76 of 255 or about 30 %; the lit colour above is opaque.
    EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colour (0x4CCBD5D8));
}

// An owner that stands for a parameter takes the lit state from it in its attachment callback,
// so an outside change shows at once and the next press inverts the real value.
TEST (ToggleForAParameterTest, FollowsOutsideChangesAndInvertsTheRealValue)
{
    auto bypass = makeTestSwitch (Bypass);
    VantrelToggleButton toggle ("BYPASS", [&bypass]
    {
        // Inverts the parameter and not the lit state, which the press has already flipped.
        bypass->setValueNotifyingHost (bypass->getValue() == 0.0f ? 1.0f : 0.0f);
    });
    // Declared after the toggle its callback refers to, so it is destroyed first and cannot call
    // into a toggle that is gone.
    juce::ParameterAttachment attachment (*bypass, [&toggle] (float value) { toggle.setToggleState (value != 0.0f); });
    // The attachment otherwise reports only changes; this passes on the value the parameter has
    // now.
    attachment.sendInitialUpdate();
    toggle.setSize (35, 15);
    const juce::Point<float> at (10.0f, 7.0f);

    setPlainValue (*bypass, 1.0f); // a preset or the host
    EXPECT_TRUE (toggle.getToggleState());

    toggle.mouseDown (makeMouseEvent (toggle, at, at));
    EXPECT_FALSE (toggle.getToggleState());
    setPlainValue (*bypass, 0.0f); // automation while held down
    setPlainValue (*bypass, 1.0f);
    toggle.mouseUp (makeMouseEvent (toggle, at, at));
    // The press took lit from on to off, and the automation to 1 lit it again. The action reads 1
    // and writes 0, and the attachment then clears the lit state. Writing the lit state instead
    // would have left the parameter at 1.
    EXPECT_EQ (bypass->getValue(), 0.0f);
    EXPECT_FALSE (toggle.getToggleState());
}
} // namespace
