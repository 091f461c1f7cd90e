#pragma once

#include "look/ScaledDrawableCache.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

// The editable value readout under a knob or fader: prefix, number and suffix of one parameter
// on a small plate. A click opens an in-place editor; the number typed there is set on the
// parameter without a change gesture. Message thread only.
class VantrelClickableLabelComponent final : public juce::Component,
                                             private juce::Label::Listener
{
public:
    explicit VantrelClickableLabelComponent (juce::RangedAudioParameter& parameter);
    ~VantrelClickableLabelComponent() override;

    // Each shows the parameter's current value again, with the new text around it.
    void setSuffix (const juce::String& newSuffix);
    void setPrefix (const juce::String& newPrefix);

    // Null draws only the text (the fader sections show it over their own panel).
    void setBackground (const juce::Drawable* newBackground);

    // A value in the parameter's units, written as prefix + number + suffix.
    void showValue (float value);

    // Holds the text against parameter updates until showParameterValue.
    void showTemporaryText (const juce::String& text);
    void showParameterValue();

    [[nodiscard]] juce::String getText() const { return label.getText(); }
    [[nodiscard]] bool isShowingTemporaryText() const noexcept { return showingTemporaryText; }

    // The label's open text editor, null when none is open.
    [[nodiscard]] juce::TextEditor* getCurrentTextEditor() const noexcept { return label.getCurrentTextEditor(); }

    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void resized() override;

private:
    void labelTextChanged (juce::Label* labelThatHasChanged) override;

    // What the typed text means in the parameter's units: the whole text, with or without the
    // prefix and the suffix, read in the classic locale; nothing when it is not one number.
    [[nodiscard]] std::optional<double> parseTypedValue (const juce::String& text) const;

    void styleEditor();
    void editorClosing();
    [[nodiscard]] float getParameterValue() const;

    int decimalPlaces = 0;
    const juce::Drawable* background = nullptr;
    ScaledDrawableCache scaledBackground;
    juce::Label label;
    juce::String suffix;
    juce::RangedAudioParameter& parameter;
    juce::ParameterAttachment attachment;
    const juce::Colour labelTextColour;
    const juce::Colour editColour { 0xFF6F7B80 };
    juce::String prefix;
    bool showingTemporaryText = false;
    juce::String textBeforeEditing; // what the label showed when its editor opened

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VantrelClickableLabelComponent)
};
