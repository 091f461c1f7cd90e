#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class VantrelCompressorAudioProcessor;

// The editor in a real window at both sizes while audio runs, with "MOVE" switched on for
// the threshold and ratio knobs: writes auto-modes-<w>x<h>.png into the folder and checks
// that the two knobs show the automatic state and that their parameters move.
bool runAutoModeScene (VantrelCompressorAudioProcessor& processor,
                       const juce::File& folder,
                       const std::function<juce::Image (const juce::Component&)>& grab);
