/*
 * Shows one parameter as text in a label and turns text typed there back into a parameter value.
 * Parameter changes reach showValue() through the attachment, unless temporary text or an open
 * editor holds them off. A click opens the editor and styleEditor() records the text it started
 * from; editorClosing() and labelTextChanged() compare with that record to tell an edit from an
 * untouched value, and the latter parses, limits and writes what was typed.
 */
#include "look/VantrelClickableLabelComponent.h"

#include "look/LookResources.h"

#include <cmath>
#include <locale>
#include <sstream>

VantrelClickableLabelComponent::VantrelClickableLabelComponent (juce::RangedAudioParameter& parameterToShow)
    : parameter (parameterToShow),
      attachment (parameterToShow,
                  [this] (float value)
                  {
                      // Setting the label's text would close an open editor and lose the typing;
                      // the value is put on show when the editor closes.
                      if (! showingTemporaryText && ! label.isBeingEdited())
                          showValue (value);
                  }),
      labelTextColour (LookResources::get().textColour)
{
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::textColourId, labelTextColour);
    // Opens no editor by itself; losing the focus applies the typed text.
    label.setEditable (false, false, false);
    label.onEditorShow = [this] { styleEditor(); };
    label.onEditorHide = [this] { editorClosing(); };
    // The label covers the whole component and takes its clicks, so they are forwarded to
    // mouseDown(). False leaves out the label's children: clicks inside the open editor stay with
    // the editor.
    label.addMouseListener (this, false);
    label.addListener (this);
    // Sent from the body, not earlier: the callback reads prefix and showingTemporaryText, which
    // are declared after the attachment and so are initialised after it.
    attachment.sendInitialUpdate();
    addAndMakeVisible (label);

    background = LookResources::get().ertekjelzo_png.get();
}

VantrelClickableLabelComponent::~VantrelClickableLabelComponent()
{
    // The label is destroyed after prefix and textBeforeEditing, which are declared later; the
    // callback that uses them must not outlive them.
    label.onEditorHide = nullptr;
    label.removeListener (this);
    label.removeMouseListener (this);
}

void VantrelClickableLabelComponent::setSuffix (const juce::String& newSuffix)
{
    suffix = newSuffix;
    // Going through the attachment's callback leaves temporary text or an open editor untouched;
    // the new suffix then appears with the next shown value.
    attachment.sendInitialUpdate();
}

void VantrelClickableLabelComponent::setPrefix (const juce::String& newPrefix)
{
    prefix = newPrefix;
    attachment.sendInitialUpdate();
}

void VantrelClickableLabelComponent::setBackground (const juce::Drawable* newBackground)
{
    background = newBackground;
    repaint();
}

void VantrelClickableLabelComponent::showValue (float value)
{
    // With no decimals 2.5 shows as 3 and -3.6 as -4; the int also turns -0.4 into a plain 0.
    const auto number = decimalPlaces != 0 ? juce::String (value, decimalPlaces)
                                           : juce::String ((int) std::round (value));
    label.setText (prefix + number + suffix, juce::dontSendNotification);
}

void VantrelClickableLabelComponent::showTemporaryText (const juce::String& text)
{
    showingTemporaryText = true;
    label.setText (text, juce::dontSendNotification);
}

void VantrelClickableLabelComponent::showParameterValue()
{
    showValue (getParameterValue());
    showingTemporaryText = false;
}

float VantrelClickableLabelComponent::getParameterValue() const
{
    return parameter.convertFrom0to1 (parameter.getValue());
}

void VantrelClickableLabelComponent::mouseDown (const juce::MouseEvent&)
{
    label.showEditor();
}

void VantrelClickableLabelComponent::styleEditor()
{
    auto* editor = label.getCurrentTextEditor();
    if (editor == nullptr)
        return;

    textBeforeEditing = label.getText();

    editor->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour());
    editor->setColour (juce::TextEditor::highlightColourId, editColour);
    editor->setColour (juce::TextEditor::textColourId, editColour);
    editor->setColour (juce::TextEditor::highlightedTextColourId, editColour.darker (0.5f));
    editor->setColour (juce::CaretComponent::caretColourId, editColour.brighter (0.4f));

    editor->setJustification (juce::Justification::centred);
    editor->setIndents (juce::roundToInt (editor->getLeftIndent() * 0.5f), 0);
    editor->setBorder (juce::BorderSize<int> (0));
    // The same height as the label's font in resized(), so the text keeps its size when the editor
    // opens.
    editor->applyFontToAllText (LookResources::get().boldFont.withHeight ((float) getHeight() * 0.6f));
    editor->setBounds (0, 0, getWidth(), getHeight());
}

void VantrelClickableLabelComponent::editorClosing()
{
    // Unless the editor leaves new text behind (which labelTextChanged then handles), nothing
    // else follows its closing: show the value, which may have moved while the user typed.
    if (! showingTemporaryText && label.getText() == textBeforeEditing)
        showValue (getParameterValue());
}

std::optional<double> VantrelClickableLabelComponent::parseTypedValue (const juce::String& text) const
{
    auto body = text.trim();

    const auto trimmedPrefix = prefix.trim();
    if (trimmedPrefix.isNotEmpty() && body.startsWithIgnoreCase (trimmedPrefix))
        body = body.substring (trimmedPrefix.length()).trimStart();

    const auto trimmedSuffix = suffix.trim();
    if (trimmedSuffix.isNotEmpty() && body.endsWithIgnoreCase (trimmedSuffix))
        body = body.dropLastCharacters (trimmedSuffix.length()).trimEnd();

    // The classic locale: a decimal point whatever the host process set.
    std::istringstream stream (body.toStdString());
    stream.imbue (std::locale::classic());

    double value = 0.0;
    if (! (stream >> value))
        return std::nullopt;

    // Anything but white space after the number rejects the text: "12 5" leaves a 5 and gives
    // nothing.
    char rest = 0;
    if (stream >> rest)
        return std::nullopt;

    return value;
}

void VantrelClickableLabelComponent::labelTextChanged (juce::Label*)
{
    const auto typed = label.getText();

    // With no decimals the shown number is rounded: writing back an untouched "-4" would move a
    // parameter that stands at -3.6.
    if (typed != textBeforeEditing)
    {
        if (const auto value = parseTypedValue (typed))
        {
            const auto& range = parameter.getNormalisableRange();
            // Limited as a double, before the cast: in a range of -60 to 0, a typed 1e300 becomes
            // 0 instead of overflowing a float.
            const auto clamped = (float) juce::jlimit ((double) range.start, (double) range.end, *value);
            // One plain write: a typed value opens no change gesture.
            attachment.setValueAsPartOfGesture (range.snapToLegalValue (clamped));
        }
    }

    // Also replaces text that gave no number, and shows what became of a limited or snapped one.
    showValue (getParameterValue());
}

void VantrelClickableLabelComponent::paint (juce::Graphics& g)
{
    // Kept scaled: automatic modes change the text many times a second. Stretched into the
    // rectangle it fills, the plate draws the same.
    if (background != nullptr)
        scaledBackground.draw (g,
                               *background,
                               juce::RectanglePlacement (juce::RectanglePlacement::fillDestination)
                                   .appliedTo (background->getDrawableBounds(), getLocalBounds().toFloat()));
}

void VantrelClickableLabelComponent::resized()
{
    label.setFont (LookResources::get().boldFont.withHeight ((float) getHeight() * 0.6f));
    label.setBounds (getLocalBounds());
}
