#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Checks two screen grabs of the open window, taken a moment apart while audio runs: both
// fader sections' meters move, and both gain corners show their controls. Prints a line per check; true when all pass.
[[nodiscard]] bool checkFaderAndGainSections (const juce::Component& editor,
                                              const juce::Image& first,
                                              const juce::Image& second,
                                              const juce::String& name);
