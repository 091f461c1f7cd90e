#pragma once

#include "editor/MixingComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

// Prints one line per check of a window scene; returns the condition.
inline bool check (bool condition, const juce::String& what)
{
    std::cout << (condition ? "ok:     " : "FAILED: ") << what << std::endl;
    return condition;
}

inline bool writePng (const juce::Image& image, const juce::File& file)
{
    file.deleteFile();
    juce::FileOutputStream stream (file);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
}

// A press, moves and a release as the window system delivers them, through the window's peer;
// without the release, the button is left held down.
inline void mouseGesture (juce::Component& window, juce::Point<float> from, juce::Point<float> to, bool release = true)
{
    auto* peer = window.getPeer();
    const auto send = [peer] (juce::Point<float> at, juce::ModifierKeys buttons)
    {
        juce::ModifierKeys::currentModifiers = buttons;
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, buttons,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                juce::Time::currentTimeMillis());
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    };
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    send (from, {});
    send (from, left);
    for (int step = 1; step <= 4; ++step)
        send (from + (to - from) * ((float) step / 4.0f), left);
    if (release)
        send (to, {});
}

inline juce::Point<float> centreInWindow (const juce::Component& window, const juce::Component& child)
{
    return window.getLocalPoint (&child, child.getLocalBounds().getCentre()).toFloat();
}

// The first component of type T somewhere inside a window, null when there is none.
template <typename T>
T* findChildOfType (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* found = dynamic_cast<T*> (child))
            return found;
        if (auto* found = findChildOfType<T> (*child))
            return found;
    }
    return nullptr;
}

inline MixingComponent* findMixing (juce::Component& parent)
{
    return findChildOfType<MixingComponent> (parent);
}
