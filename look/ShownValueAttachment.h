#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

// An attachment that keeps `shown` at its parameter's normalised value and calls `changed`
// only when that value moves: the echo of the control's own writes, and hosts resending a
// value, ask for nothing. `shown` and the callback must outlive the attachment.
[[nodiscard]] inline juce::ParameterAttachment makeShownValueAttachment (juce::RangedAudioParameter& parameter,
                                                                        float& shown,
                                                                        std::function<void()> changed)
{
    return juce::ParameterAttachment (
        parameter,
        [&parameter, &shown, changed = std::move (changed)] (float)
        {
            const auto newValue = parameter.getValue();
            if (newValue == shown)
                return;

            shown = newValue;
            changed();
        },
        nullptr);
}
