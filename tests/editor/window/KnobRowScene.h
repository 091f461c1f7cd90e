#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class VantrelCompressorAudioProcessor;

// What the X screen shows inside a window's rectangle.
using WindowGrab = std::function<juce::Image (const juce::Component&)>;

// Opens a window with a row of knobs (a gain knob, the threshold knob and the Mix knob with
// its BYPASS toggle) on the processor's parameters while its audio runs, changes them from a
// host's thread and by a click, and writes what the screen shows into the folder. True when
// every check passed; each check prints a line.
bool showKnobRow (VantrelCompressorAudioProcessor& processor, const WindowGrab& grab, const juce::File& folder);
