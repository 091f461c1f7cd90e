/*
 * Drives a rotary knob with hand-made mouse events and checks the value it writes, the gestures
 * the host sees and the rotation of its image. The fixture owns the image, the parameter and the
 * knob; a press starts a gesture, drags turn vertical movement into radians and write the
 * normalised value, and the release ends the gesture. Parameter changes from outside also turn the
 * knob, except during a drag. The value 0.5 corresponds to an unrotated image, so the image turns
 * by half the range to either side.
 */
#include "BinaryData.h"
#include "engine/ParameterSet.h"
#include "look/ScrollKnobComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace
{
constexpr float mixRangeDegrees = 280.5f;
// About 4.896 radians; dividing a turn in radians by this gives the change in normalised value.
const float mixRangeRadians = mixRangeDegrees / 180.0f * 3.1415927f;

// Gestures and writes as the host sees them, in order: 'b' and 'e' for a gesture's begin
// and end, 'v' for a value.
class HostRecord final : private juce::AudioProcessorParameter::Listener
{
public:
    // Listens from construction to destruction, so a test creates the record after setting its
    // starting value to keep that write out of the sequence. The parameter must outlive the
    // record.
    explicit HostRecord (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~HostRecord() override { parameter.removeListener (this); }

    std::string sequence;
    std::vector<float> values;

private:
    void parameterValueChanged (int, float value) override
    {
        sequence += 'v';
        values.push_back (value);
    }
    void parameterGestureChanged (int, bool starting) override { sequence += starting ? 'b' : 'e'; }

    juce::AudioProcessorParameter& parameter;
};

class ScrollKnob : public testing::Test
{
protected:
    ScrollKnob()
    {
        // Set before the knob is built, so the knob starts in the middle of its range with room to
        // turn both ways.
        parameter.setValueNotifyingHost (0.5f);
        knob = std::make_unique<ScrollKnobComponent> (image.get(), parameter, 0.0f, mixRangeDegrees);
        knob->setBounds (0, 0, 40, 40);
    }

    // The modifier state is global to the process. A test that ends without a release, such as the
    // one that destroys the knob during a drag, would otherwise leave its button held for the next
    // test.
    ~ScrollKnob() override { juce::ModifierKeys::currentModifiers = {}; }

    juce::MouseEvent event (float y, int clicks = 1) const
    {
        // The buttons come from the global modifier state at the moment the event is built, so
        // they must be set before this is called. The press position stays at (20, 20) whatever y
        // is; a smaller y is further up.
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(),
                 { 20.0f, y },
                 juce::ModifierKeys::currentModifiers,
                 juce::MouseInputSource::defaultPressure,
                 juce::MouseInputSource::defaultOrientation,
                 juce::MouseInputSource::defaultRotation,
                 juce::MouseInputSource::defaultTiltX,
                 juce::MouseInputSource::defaultTiltY,
                 knob.get(),
                 knob.get(),
                 now,
                 { 20.0f, 20.0f },
                 now,
                 clicks,
                 false };
    }

    // Presses with the given buttons at y = 20, then drags through the positions.
    void press (int buttons, int clicks = 1)
    {
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys (buttons);
        knob->mouseDown (event (20.0f, clicks));
    }
    void dragTo (float y) { knob->mouseDrag (event (y)); }
    void release()
    {
        // The event is built before the modifiers are cleared, so it still carries the pressed
        // buttons. It lies at y = 20 wherever the drag ended, and the values expected afterwards
        // show that a release does not turn the knob.
        knob->mouseUp (event (20.0f));
        juce::ModifierKeys::currentModifiers = {};
    }

    // The rotation the knob put on its image, in radians clockwise.
    float imageRotation() const
    {
        const auto t = image->getTransform();
        // The angle is unambiguous because the image turns by at most 140.25 degrees to either
        // side, short of the half turn at which atan2 wraps.
        return std::atan2 (t.mat10, t.mat00);
    }

    // The knob gets raw access to the image and the parameter. Members are destroyed in reverse
    // order, so the knob has to stay declared last to go before both.
    std::unique_ptr<juce::Drawable> image =
        juce::Drawable::createFromImageData (BinaryData::knobs_top_png, BinaryData::knobs_top_pngSize);
    const std::unique_ptr<juce::RangedAudioParameter> ownedParameter = std::make_unique<juce::AudioParameterFloat> (
        juce::ParameterID { "mix", 1 }, "Mix", makeLinearRange (0.0f, 100.0f), 100.0f);
    juce::RangedAudioParameter& parameter = *ownedParameter;
    std::unique_ptr<ScrollKnobComponent> knob;
};

TEST_F (ScrollKnob, DragSpeedPerButtonAndDirection)
{
    // The expected turns amount to 0.0325 radians per pixel for left, 0.00025 for right and 0.0625
    // for middle as long as no other button has set a speed. Ten pixels up with the left button
    // give 0.5 + 0.325 / 4.896 = 0.566.
    struct Case
    {
        const char* name;
        int firstPressButtons; // a press before the measured one, 0 for none
        int buttons;
        float toY;
        float radians;
    };
    const auto left = juce::ModifierKeys::leftButtonModifier, right = juce::ModifierKeys::rightButtonModifier,
               middle = juce::ModifierKeys::middleButtonModifier;
    const Case cases[] = {
        { "left, 10 px up", 0, left, 10.0f, 0.325f },
        { "left, 10 px down", 0, left, 30.0f, -0.325f },
        { "right (fine), 10 px up", 0, right, 10.0f, 0.0025f },
        { "right wins over left", 0, left | right, 10.0f, 0.0025f },
        { "middle before any left or right press", 0, middle, 10.0f, 0.625f },
        { "middle keeps the fine speed of a right press", right, middle, 10.0f, 0.0025f },
        { "middle keeps the speed of a left press", left, middle, 30.0f, -0.325f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // A knob remembers the speed of its last left or right press, so every case needs a new
        // one. The reset destroys the old knob first; plain assignment would build the new one
        // while the old one still exists.
        knob.reset();
        parameter.setValueNotifyingHost (0.5f);
        knob = std::make_unique<ScrollKnobComponent> (image.get(), parameter, 0.0f, mixRangeDegrees);
        if (c.firstPressButtons != 0)
        {
            press (c.firstPressButtons);
            release();
        }

        press (c.buttons);
        dragTo (c.toY);
        release();
        EXPECT_NEAR (parameter.getValue(), 0.5f + c.radians / mixRangeRadians, 1.0e-5f);
    }

    // Horizontal movement and a step without vertical movement write nothing.
    HostRecord record (parameter);
    press (left);
    // Moves 15 pixels sideways at an unchanged y. The gesture opens and closes without a value in
    // between.
    knob->mouseDrag (event (20.0f).withNewPosition (juce::Point<float> (35.0f, 20.0f)));
    release();
    EXPECT_EQ (record.sequence, "be");
}

TEST_F (ScrollKnob, FullTurnTakesAboutOneHundredAndFiftyPixels)
{
    parameter.setValueNotifyingHost (0.0f);
    press (juce::ModifierKeys::leftButtonModifier);
    // At 0.0325 radians per pixel, 150 pixels give 4.875 radians, just short of the range of
    // 4.896. One more pixel gives 4.908, which is clamped to exactly 1.
    for (auto y = 20.0f; y >= 20.0f - 150.0f; y -= 1.0f)
        dragTo (y);
    EXPECT_LT (parameter.getValue(), 1.0f);
    dragTo (20.0f - 151.0f);
    EXPECT_EQ (parameter.getValue(), 1.0f);
    release();
}

TEST_F (ScrollKnob, DragsPastTheEndsClampAndKeepWritingTheEnd)
{
    // The knob starts at 0.5 and goes to the top, and the second round starts from there. Each
    // first drag asks for about 16 radians, several times the range.
    for (const auto& [toY, end] : { std::pair { -500.0f, 1.0f }, std::pair { 500.0f, 0.0f } })
    {
        SCOPED_TRACE (end);
        HostRecord record (parameter);
        press (juce::ModifierKeys::leftButtonModifier);
        dragTo (toY);
        // Each further drag moves another ten pixels outward, because a step without vertical
        // movement would write nothing and could not show that the clamped end is written again.
        dragTo (toY + (toY < 0 ? -10.0f : 10.0f));
        dragTo (toY + (toY < 0 ? -20.0f : 20.0f));
        release();

        EXPECT_EQ (record.sequence, "bvvve");
        EXPECT_EQ (record.values, std::vector<float> (3, end));
        EXPECT_FLOAT_EQ (knob->getAngle(), end * knob->getRangeRadians());
    }
}

TEST_F (ScrollKnob, DoubleClickSetsTheKnobsOwnDefaultInsideThePressGesture)
{
    // The parameter's own default is 100 (normalised 1); the knob's default wins.
    for (const auto knobDefault : { 0.0f, 0.5f })
    {
        SCOPED_TRACE (knobDefault);
        knob.reset();
        parameter.setValueNotifyingHost (0.8f);
        knob = std::make_unique<ScrollKnobComponent> (image.get(), parameter, knobDefault, mixRangeDegrees);

        HostRecord record (parameter);
        press (juce::ModifierKeys::leftButtonModifier);
        release();
        press (juce::ModifierKeys::leftButtonModifier, 2);
        release();
        // The third press of a triple click is an ordinary press.
        press (juce::ModifierKeys::leftButtonModifier, 3);
        release();

        // Three gestures: a plain press, the double click with its single value between begin and
        // end, and the third press, which writes nothing.
        EXPECT_EQ (record.sequence, "bebvebe");
        EXPECT_EQ (parameter.getValue(), knobDefault);
        EXPECT_NEAR (imageRotation(), (knobDefault - 0.5f) * mixRangeRadians, 1.0e-5f);
    }
}

TEST_F (ScrollKnob, FollowsOutsideChangesOnlyWhileIdle)
{
    parameter.setValueNotifyingHost (0.25f);
    EXPECT_FLOAT_EQ (knob->getAngle(), 0.25f * mixRangeRadians);
    EXPECT_NEAR (imageRotation(), -0.25f * mixRangeRadians, 1.0e-5f);

    press (juce::ModifierKeys::leftButtonModifier);
    dragTo (10.0f);
    const auto draggedAngle = knob->getAngle();
    parameter.setValueNotifyingHost (0.9f); // host automation during the drag
    // The parameter now holds 0.9 while the knob keeps its dragged angle, so the two differ until
    // the next drag step writes the knob's own value.
    EXPECT_EQ (knob->getAngle(), draggedAngle);
    // The drag goes on from where the knob was, not from the automated value.
    dragTo (0.0f);
    // Twenty pixels in total from 0.25 are 0.65 radians, so the result is 0.383 and the automated
    // 0.9 is overwritten.
    EXPECT_NEAR (parameter.getValue(), 0.25f + 0.65f / mixRangeRadians, 1.0e-5f);
    release();

    parameter.setValueNotifyingHost (0.9f);
    EXPECT_FLOAT_EQ (knob->getAngle(), 0.9f * mixRangeRadians);
}

TEST_F (ScrollKnob, AnInactiveKnobIgnoresTheMouseButFollowsTheParameter)
{
    knob->setAccessible (false);
    HostRecord record (parameter);
    press (juce::ModifierKeys::leftButtonModifier);
    dragTo (0.0f);
    release();
    press (juce::ModifierKeys::leftButtonModifier, 2);
    release();
    EXPECT_EQ (record.sequence, "");
    EXPECT_EQ (parameter.getValue(), 0.5f);

    // This write is recorded too, and it is the lone 'v' in the sequence expected at the end of
    // the test.
    parameter.setValueNotifyingHost (0.1f);
    EXPECT_FLOAT_EQ (knob->getAngle(), 0.1f * mixRangeRadians);

    // Inactive through a parent, too.
    knob->setAccessible (true);
    juce::Component parent;
    parent.addAndMakeVisible (*knob);
    parent.setAccessible (false);
    press (juce::ModifierKeys::leftButtonModifier);
    release();
    EXPECT_EQ (record.sequence, "v");
    parent.removeChildComponent (knob.get());
}

TEST_F (ScrollKnob, EveryGestureBegunIsEnded)
{
    {
        SCOPED_TRACE ("knob made inactive between press and release");
        HostRecord record (parameter);
        press (juce::ModifierKeys::leftButtonModifier);
        dragTo (10.0f);
        // The end must be sent although the knob no longer reacts to the mouse; otherwise the host
        // would keep the gesture open and the knob would go on ignoring outside changes.
        knob->setAccessible (false);
        dragTo (0.0f); // ignored while inactive
        release();
        EXPECT_EQ (record.sequence, "bve");
        EXPECT_FALSE (knob->isBeingDragged());

        // So the knob follows the parameter again at once.
        parameter.setValueNotifyingHost (0.2f);
        EXPECT_FLOAT_EQ (knob->getAngle(), 0.2f * mixRangeRadians);
        knob->setAccessible (true);
    }
    {
        SCOPED_TRACE ("knob made active between press and release");
        knob->setAccessible (false);
        HostRecord record (parameter);
        // No gesture begins here, so the drag and the release that follow must stay silent even
        // though the knob is active by then.
        press (juce::ModifierKeys::leftButtonModifier);
        knob->setAccessible (true);
        dragTo (0.0f);
        release();
        EXPECT_EQ (record.sequence, "");
    }
    {
        SCOPED_TRACE ("a second press before the release");
        HostRecord record (parameter);
        press (juce::ModifierKeys::leftButtonModifier);
        // The gesture from the first press is still open, so this one must not begin another, as
        // the single release could end only one.
        press (juce::ModifierKeys::leftButtonModifier);
        release();
        EXPECT_EQ (record.sequence, "be");
    }
    {
        SCOPED_TRACE ("knob destroyed during a drag (the window closes)");
        HostRecord record (parameter);
        press (juce::ModifierKeys::leftButtonModifier);
        dragTo (15.0f);
        // Destroying the knob has to end the open gesture itself, since no release will come. The
        // fixture has no knob afterwards, so this block must stay the last one.
        knob.reset();
        EXPECT_EQ (record.sequence, "bve");
    }
}

TEST_F (ScrollKnob, ANewImageShowsTheCurrentTurn)
{
    parameter.setValueNotifyingHost (1.0f);
    auto other = juce::Drawable::createFromImageData (BinaryData::knobs_top_inactive_png,
                                                      BinaryData::knobs_top_inactive_pngSize);
    knob->setKnobImage (other.get());
    const auto t = other->getTransform();
    EXPECT_NEAR (std::atan2 (t.mat10, t.mat00), 0.5f * mixRangeRadians, 1.0e-5f);
    // Turned about the image's own centre.
    const auto centre = juce::Point<float> (16.0f, 16.0f).transformedBy (t);
    EXPECT_NEAR (centre.x, 16.0f, 1.0e-4f);
    EXPECT_NEAR (centre.y, 16.0f, 1.0e-4f);

    // Without an image the knob draws nothing and still turns.
    knob->setKnobImage (nullptr);
    juce::Image picture (juce::Image::ARGB, 40, 40, true);
    {
        juce::Graphics g (picture);
        knob->paintEntireComponent (g, false);
    }
    EXPECT_TRUE (picture.getPixelAt (20, 4).isTransparent());
    // With no image to turn, the angle still moves by the given radians, from 4.896 to 3.896.
    knob->rotateBy (-1.0f);
    EXPECT_FLOAT_EQ (knob->getAngle(), knob->getRangeRadians() - 1.0f);
}

TEST_F (ScrollKnob, PaintsTheImageTurnedToTheValue)
{
    // The tick at the top of the image lands at the value's angle on the knob.
    for (const auto value : { 0.0f, 0.5f, 1.0f })
    {
        SCOPED_TRACE (value);
        parameter.setValueNotifyingHost (value);
        juce::Image picture (juce::Image::ARGB, 40, 40, true);
        {
            juce::Graphics g (picture);
            knob->paintEntireComponent (g, false);
        }

        // The alpha-weighted mean of the pixel centres gives the direction of the drawn tick. Ink
        // spread evenly around the knob's centre would cancel out and leave the angle unchanged.
        juce::Point<float> inkCentre;
        float ink = 0.0f;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
            {
                const auto alpha = picture.getPixelAt (x, y).getFloatAlpha();
                inkCentre += juce::Point<float> ((float) x + 0.5f, (float) y + 0.5f) * alpha;
                ink += alpha;
            }
        // Guards the division below, and fails the test if nothing was drawn.
        ASSERT_GT (ink, 0.0f);
        inkCentre /= ink;

        // Measured clockwise from straight up about the knob's centre (20, 20), which is why x
        // comes first and y is negated. The value 0.5 points up at 0, and the value 0 lies at
        // -2.448 radians; 0.1 radians allow for the coarse pixels.
        const auto angle = std::atan2 (inkCentre.x - 20.0f, 20.0f - inkCentre.y);
        EXPECT_NEAR (angle, (value - 0.5f) * mixRangeRadians, 0.1f);
    }
}
} // namespace
