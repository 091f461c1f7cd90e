/*
 * Draws a push button and turns a press and its release into one callback. The label covers the
 * whole button, so the button listens to the label too and treats presses on the text as its own.
 * A press sets the held state, which picks the image and the text colour; the release clears it
 * and runs the callback. The setters for the images and the font height only store their value,
 * which takes effect at the next paint or layout.
 */
#include "editor/LoadSaveButtonComponent.h"

#include "look/LookResources.h"

#include <utility>

LoadSaveButtonComponent::LoadSaveButtonComponent (const juce::String& text, std::function<void()> onClickToUse)
    : textColour (LookResources::get().textColour),
      onClick (std::move (onClickToUse))
{
    label.setText (text, juce::dontSendNotification);
    label.setColour (juce::Label::textColourId, textColour);
    label.setJustificationType (juce::Justification::centred);
    label.setFont (LookResources::get().semiBoldFont);
    // Presses on the text reach the button.
    label.addMouseListener (this, true);
    addAndMakeVisible (label);
}

LoadSaveButtonComponent::~LoadSaveButtonComponent()
{
    label.removeMouseListener (this);
}

void LoadSaveButtonComponent::setNormalImage (const juce::Drawable* image) noexcept { normalImage = image; }
void LoadSaveButtonComponent::setPressedImage (const juce::Drawable* image) noexcept { heldDownImage = image; }
void LoadSaveButtonComponent::setFontHeightFraction (float fraction) { fontHeightFraction = fraction; }
void LoadSaveButtonComponent::setHoverHighlight() noexcept { hoverHighlight = true; }

void LoadSaveButtonComponent::setSelected (bool shouldBeSelected)
{
    selected = shouldBeSelected;
    repaint();
}

void LoadSaveButtonComponent::setButtonText (const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.repaint();
}

void LoadSaveButtonComponent::setTextJustification (juce::Justification justification)
{
    label.setJustificationType (justification);
    resized();
}

void LoadSaveButtonComponent::resized()
{
    // The text grows with the button: a height of 40 and the default fraction of 0.5 give a font
    // height of 20.
    label.setFont (LookResources::get().semiBoldFont.withHeight ((float) getHeight() * fontHeightFraction));
    label.setBounds (0, 0, getWidth(), getHeight());
}

void LoadSaveButtonComponent::paint (juce::Graphics& g)
{
    // Without an image for the current state the plate is drawn instead, and only the plate shows
    // the selection.
    if (const auto* image = heldDown ? heldDownImage : normalImage)
    {
        image->drawWithin (g, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
    }
    else
    {
        g.fillAll (selected ? selectedFillColour : fillColour);
        g.setColour (fillColour.brighter (0.3f));
        g.drawRect (getLocalBounds(), 1);
    }

    if (hovered)
    {
        g.setColour (PresetBarColours::hoverShade);
        g.fillRect (getLocalBounds());
    }
}

void LoadSaveButtonComponent::mouseEnter (const juce::MouseEvent&)
{
    // Unless highlighting was switched on, hovered stays false and paint() adds no shade.
    if (! hoverHighlight)
        return;

    hovered = true;
    repaint();
}

void LoadSaveButtonComponent::mouseExit (const juce::MouseEvent&)
{
    if (! hoverHighlight)
        return;

    hovered = false;
    repaint();
}

void LoadSaveButtonComponent::mouseDown (const juce::MouseEvent&)
{
    heldDown = true;
    repaint();

    // With the same drawable for both states, or none at all, the text keeps its colour.
    if (hasTwoImages())
        label.setColour (juce::Label::textColourId, heldDownTextColour);
}

void LoadSaveButtonComponent::mouseUp (const juce::MouseEvent&)
{
    // Only a release after a press here is a click (a window closed mid-press hands its
    // release to whatever lies under the pointer next).
    if (! std::exchange (heldDown, false))
    {
        repaint();
        return;
    }

    // The click can close the window (a modal file dialog lets the host do so) or rebuild
    // the list this button is a row of.
    const juce::Component::SafePointer<LoadSaveButtonComponent> self (this);

    // heldDown is already false here, so a repaint during the callback shows the normal state.
    if (onClick)
        onClick();

    // If the callback deleted the button, its members are gone too, so nothing below may run.
    if (self == nullptr)
        return;

    repaint();

    if (hasTwoImages())
        label.setColour (juce::Label::textColourId, textColour);
}
