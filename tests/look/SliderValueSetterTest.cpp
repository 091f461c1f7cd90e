#include "look/ControlTestSupport.h"

#include "look/SliderValueSetterComponent.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace
{
// A 20 x 20 cap in a 20 x 220 parent: 200 pixels of travel.
class SliderValueSetterTest : public testing::Test
{
protected:
    SliderValueSetterTest()
    {
        parent.setSize (20, 220);
        cap.setSize (20, 20);
        parent.addAndMakeVisible (cap);
    }

    // Events as the framework makes them, in the cap's coordinates where it stands now.
    juce::MouseEvent eventAt (float parentY, int clicks = 1)
    {
        const juce::Point<float> at { 5.0f, parentY - (float) cap.getY() };
        return makeMouseEvent (cap, at, at, clicks);
    }

    void press (float parentY) { cap.mouseDown (eventAt (parentY)); }
    void drag (float parentY) { cap.mouseDrag (eventAt (parentY)); }
    void release() { cap.mouseUp (eventAt (0.0f)); }

    // Mix: 0 to 100 %, default 25 %, so its default is 0.25 normalised.
    std::unique_ptr<juce::RangedAudioParameter> parameter = makeTestParameter (Mix, 0.0f, 100.0f, 25.0f);
    juce::Component parent;
    SliderValueSetterComponent cap { parameter.get(), nullptr };
};

TEST_F (SliderValueSetterTest, TheCapsPlaceSetsTheValueTopZeroBottomOne)
{
    struct Case
    {
        const char* name;
        float pressY;                    // in the parent, on the cap
        std::initializer_list<float> ys; // drags, in the parent
        int top;
        float value;
    };
    // Each case starts with the cap at 0.25 (top 50) and takes hold of it 10 px below its top.
    const Case cases[] = {
        { "to the top", 60.0f, { 10.0f }, 0, 0.0f },
        { "to the middle", 60.0f, { 110.0f }, 100, 0.5f },
        { "to the bottom", 60.0f, { 210.0f }, 200, 1.0f },
        { "above the parent", 60.0f, { -80.0f }, 0, 0.0f },
        { "below the parent", 60.0f, { 900.0f }, 200, 1.0f },
        { "in steps, rounded to a pixel", 60.0f, { 100.0f, 160.0f, 159.6f }, 150, 0.75f },
        { "held near its bottom edge", 69.0f, { 219.0f }, 200, 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        parameter->setValueNotifyingHost (0.25f);
        ASSERT_EQ (cap.getY(), 50);

        ParameterRecorder recorder (*parameter);
        press (c.pressY);
        EXPECT_TRUE (recorder.values().empty()) << "a press alone moves nothing";
        for (const auto y : c.ys)
            drag (y);
        release();

        EXPECT_EQ (cap.getY(), c.top);
        EXPECT_EQ (cap.getX(), 0);
        EXPECT_FLOAT_EQ (parameter->getValue(), c.value);
        EXPECT_FLOAT_EQ (cap.getValue(), c.value);
        ASSERT_EQ (recorder.gestures(), 2);
        EXPECT_EQ (recorder.events.front().kind, ParameterRecorder::Kind::gestureBegin);
        EXPECT_EQ (recorder.events.back().kind, ParameterRecorder::Kind::gestureEnd);
        EXPECT_EQ (recorder.values().size(), c.ys.size());
    }
}

TEST_F (SliderValueSetterTest, DoubleClickSetsTheDefaultOutsideAGesture)
{
    parameter->setValueNotifyingHost (0.9f);
    ParameterRecorder recorder (*parameter);

    // As the framework delivers it: two presses and releases, then the double-click.
    for (int clicks = 1; clicks <= 2; ++clicks)
    {
        cap.mouseDown (eventAt (190.0f, clicks));
        release();
    }
    cap.mouseDoubleClick (eventAt (190.0f, 2));

    EXPECT_FLOAT_EQ (parameter->getValue(), 0.25f);
    EXPECT_EQ (cap.getY(), 50);
    using Kind = ParameterRecorder::Kind;
    const Kind expected[] = { Kind::gestureBegin, Kind::gestureEnd, Kind::gestureBegin, Kind::gestureEnd, Kind::value };
    ASSERT_EQ (recorder.events.size(), std::size (expected));
    for (size_t i = 0; i < std::size (expected); ++i)
        EXPECT_EQ (recorder.events[i].kind, expected[i]) << i;
}

TEST_F (SliderValueSetterTest, TheParameterAndNewSizesPlaceTheCap)
{
    // Host automation arrives through the attachment.
    parameter->setValueNotifyingHost (1.0f);
    EXPECT_EQ (cap.getY(), 200);
    parameter->setValueNotifyingHost (0.5f);
    EXPECT_EQ (cap.getY(), 100);

    // A taller parent or a taller cap changes the travel, not the value.
    parent.setSize (20, 420);
    EXPECT_EQ (cap.getY(), 200);
    cap.setSize (20, 100);
    EXPECT_EQ (cap.getY(), 160);
    EXPECT_FLOAT_EQ (parameter->getValue(), 0.5f);

    // A cap made for a parameter away from 0 starts at its place once it has a parent.
    SliderValueSetterComponent second { parameter.get(), nullptr };
    second.setSize (20, 20);
    parent.addAndMakeVisible (second);
    EXPECT_EQ (second.getY(), 200);
}

TEST_F (SliderValueSetterTest, NoWriteWhileDisabledWithoutTravelOrForAnUnusablePosition)
{
    parameter->setValueNotifyingHost (0.25f);
    ParameterRecorder recorder (*parameter);

    cap.setEnabled (false);
    press (60.0f);
    drag (200.0f);
    release();
    cap.mouseDoubleClick (eventAt (60.0f, 2));
    EXPECT_TRUE (recorder.events.empty());
    cap.setEnabled (true);

    // A drag whose press never reached the cap, and one to a position that is no number.
    drag (200.0f);
    press (60.0f);
    cap.mouseDrag (makeMouseEvent (cap, { 5.0f, std::numeric_limits<float>::quiet_NaN() }, { 5.0f, 10.0f }));
    release();
    EXPECT_EQ (recorder.values().size(), 0u);
    EXPECT_EQ (cap.getY(), 50);

    // As tall as its parent: no travel, the cap stays and says 0 wherever it is dragged.
    cap.setSize (20, 220);
    recorder.clear();
    press (60.0f);
    drag (100.0f);
    release();
    EXPECT_EQ (cap.getY(), 0);
    EXPECT_FLOAT_EQ (parameter->getValue(), 0.0f);

    // Without a parent nothing is written.
    parent.removeChildComponent (&cap);
    recorder.clear();
    press (60.0f);
    drag (100.0f);
    release();
    EXPECT_TRUE (recorder.events.empty());
}
} // namespace
