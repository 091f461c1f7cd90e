/*
 * Stands in for the host, the mouse and the screen, so that a test can drive a control without a
 * window or a processor. Parameters made here are written through the host's path, a recorder
 * notes what each write or gesture sent out, and made-up mouse events go straight to a component's
 * handlers. Painting goes into an image that tests read pixel by pixel. A recorder detaches itself
 * when it is destroyed, so the parameter it watches must still be alive then.
 */
#pragma once

#include "engine/ParameterSet.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

// A parameter made as the plug-in makes it, standing alone (no processor needed).
inline std::unique_ptr<juce::RangedAudioParameter> makeTestParameter (int index, float start, float end, float defaultValue)
{
    // A switch index takes the switch range, and the start and end passed in are then ignored.
    return std::make_unique<juce::AudioParameterFloat> (juce::ParameterID { getParameterId (index), 1 },
                                                        getParameterName (index),
                                                        isSwitchParameter (index) ? makeSwitchRange()
                                                                                  : makeLinearRange (start, end),
                                                        defaultValue);
}

inline std::unique_ptr<juce::RangedAudioParameter> makeTestSwitch (int index, bool on = false)
{
    // The default is in plain units, 1 for on and 0 for off.
    return makeTestParameter (index, 0.0f, 1.0f, on ? 1.0f : 0.0f);
}

// Sets a value in the parameter's units as a host would: normalised, notifying everyone.
inline void setPlainValue (juce::RangedAudioParameter& parameter, float value)
{
    // The host's side of a parameter runs from 0 to 1: in a linear range of -12 to 12, a plain 6
    // goes out as 18 / 24 = 0.75.
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
}

[[nodiscard]] inline float getPlainValue (const juce::RangedAudioParameter& parameter)
{
    return parameter.convertFrom0to1 (parameter.getValue());
}

// Records every normalised write and every gesture that reaches a parameter, in order.
class ParameterRecorder final : private juce::AudioProcessorParameter::Listener
{
public:
    enum class Kind
    {
        value,
        gestureBegin,
        gestureEnd
    };

    struct Event
    {
        Kind kind;
        // Normalised, from 0 to 1; a gesture event carries no value and leaves 0 here.
        float value;
    };

    explicit ParameterRecorder (juce::AudioProcessorParameter& parameterToWatch) : parameter (parameterToWatch)
    {
        // Only what happens from here on is recorded, so set a starting value before making the
        // recorder.
        parameter.addListener (this);
    }

    ~ParameterRecorder() override { parameter.removeListener (this); }

    [[nodiscard]] std::vector<float> values() const
    {
        std::vector<float> result;
        for (const auto& event : events)
            if (event.kind == Kind::value)
                result.push_back (event.value);
        return result;
    }

    // Begin and end count separately: one complete press and release gives 2.
    [[nodiscard]] int gestures() const
    {
        int count = 0;
        for (const auto& event : events)
            count += event.kind != Kind::value ? 1 : 0;
        return count;
    }

    void clear() { events.clear(); }

    // Values and gestures share one list, so a test can check that a value fell between a begin
    // and its end.
    std::vector<Event> events;

private:
    void parameterValueChanged (int, float newValue) override { events.push_back ({ Kind::value, newValue }); }

    void parameterGestureChanged (int, bool starting) override
    {
        events.push_back ({ starting ? Kind::gestureBegin : Kind::gestureEnd, 0.0f });
    }

    juce::AudioProcessorParameter& parameter;
};

// A left-button mouse event at (x, y) in the component's coordinates, as the framework makes
// it for a component that received the press at pressPosition.
inline juce::MouseEvent makeMouseEvent (juce::Component& component,
                                        juce::Point<float> position,
                                        juce::Point<float> pressPosition = {},
                                        int clicks = 1)
{
    // One time serves for both the press and the event, so the event never looks like a long hold.
    const auto now = juce::Time::getCurrentTime();
    // The last argument says whether the mouse moved since the press; it is true as soon as the
    // two positions differ.
    return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(),
                             position,
                             juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
                             juce::MouseInputSource::defaultPressure,
                             juce::MouseInputSource::defaultOrientation,
                             juce::MouseInputSource::defaultRotation,
                             juce::MouseInputSource::defaultTiltX,
                             juce::MouseInputSource::defaultTiltY,
                             &component,
                             &component,
                             now,
                             pressPosition,
                             now,
                             clicks,
                             position != pressPosition);
}

// The largest difference of one channel of one pixel between two images of one size.
[[nodiscard]] inline int largestChannelDifference (const juce::Image& a, const juce::Image& b)
{
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            // The channels are unsigned bytes, but their difference is an int and may be negative:
            // 10 - 250 gives -240, which counts as 240.
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            for (const auto d : { p.getRed() - q.getRed(), p.getGreen() - q.getGreen(), p.getBlue() - q.getBlue(),
                                  p.getAlpha() - q.getAlpha() })
                largest = std::max (largest, std::abs (d));
        }
    return largest;
}

inline juce::Image renderComponent (juce::Component& component)
{
    // Cleared to transparent, so any alpha found later was painted by the component or its
    // children.
    juce::Image image (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    juce::Graphics g (image);
    // The true makes the painting ignore the component's own alpha level.
    component.paintEntireComponent (g, true);
    return image;
}

// Lets posted messages (a text editor's return and escape keys, async parameter updates) arrive.
inline void deliverMessages (int milliseconds = 20)
{
    // Blocks for the whole time given and must run on the message thread.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
