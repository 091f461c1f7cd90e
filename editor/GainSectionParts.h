#pragma once

#include "look/CaptionedScrollCnob.h"
#include "look/VantrelSwapButton.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

// The parts that the two gain sections share.

// The knob of the two gain sections: a captioned knob without caption and readout that shows
// the ends of its range, on the large knob body. The image turns with the knob and must
// outlive it.
[[nodiscard]] std::unique_ptr<CaptionedScrollCnob> makeGainKnob (juce::Drawable* knobImage,
                                                                 juce::RangedAudioParameter& parameter,
                                                                 float rangeDegrees);

// A square as wide as the section, raised by a tenth of its height, so that the section's
// upper edge cuts off its top.
[[nodiscard]] juce::Rectangle<int> getGainKnobBounds (float sectionWidth, float sectionHeight) noexcept;

// The indicator that a gain knob turns: each knob decodes its own copy.
[[nodiscard]] std::unique_ptr<juce::Drawable> makeGainKnobImage();

// A two-position switch of a gain section ("Preamp", "Limiter") with the switch artwork.
[[nodiscard]] std::unique_ptr<VantrelSwapButton> makeGainSwitch (const juce::String& caption,
                                                                 juce::RangedAudioParameter& parameter);
