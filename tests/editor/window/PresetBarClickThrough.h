#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class VantrelCompressorAudioProcessor;

// What the X screen shows inside a window's rectangle.
using WindowGrabber = std::function<juce::Image (const juce::Component& window)>;

// Opens the editor in a real window and clicks through the preset bar with mouse events
// that the X server itself generates: lists, a category, a preset, the arrows and the size
// toggle. Writes a screenshot after each step into the folder; true when every check passed.
bool runPresetBarClickThrough (VantrelCompressorAudioProcessor& processor,
                               const WindowGrabber& grab,
                               const juce::File& folder);
