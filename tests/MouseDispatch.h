#pragma once

#include "look/ControlTestSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>

// Mouse events as the framework delivers them without a window: first to the component under
// the mouse, then to the listeners that hear it, in the order given (its own listeners, then
// those of its ancestors, nearest first).
namespace MouseDispatch
{
using Listeners = std::initializer_list<juce::MouseListener*>;

inline juce::MouseEvent eventOn (juce::Component& pressed, juce::Point<float> position)
{
    return makeMouseEvent (pressed, position, position);
}

inline juce::MouseEvent eventOn (juce::Component& pressed)
{
    return eventOn (pressed, pressed.getLocalBounds().toFloat().getCentre());
}

inline void press (juce::Component& pressed, Listeners listeners = {})
{
    const auto e = eventOn (pressed);
    pressed.mouseDown (e);
    for (auto* listener : listeners)
        listener->mouseDown (e);
}

// The release goes to the pressed component wherever the mouse is.
inline void release (juce::Component& pressed, Listeners listeners = {})
{
    const juce::Component::SafePointer<juce::Component> alive (&pressed);
    const auto e = eventOn (pressed);
    pressed.mouseUp (e);
    for (auto* listener : listeners)
        if (alive != nullptr)
            listener->mouseUp (e);
}

inline void click (juce::Component& pressed, Listeners listeners = {})
{
    press (pressed, listeners);
    release (pressed, listeners);
}

inline void enter (juce::Component& component, Listeners listeners = {})
{
    const auto e = eventOn (component);
    component.mouseEnter (e);
    for (auto* listener : listeners)
        listener->mouseEnter (e);
}

inline void exit (juce::Component& component, Listeners listeners = {})
{
    const auto e = eventOn (component);
    component.mouseExit (e);
    for (auto* listener : listeners)
        listener->mouseExit (e);
}
} // namespace MouseDispatch
