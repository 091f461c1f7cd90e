/*
 * Draws a text button from two plates and reports a click on press or on release, as clickOnPress
 * chooses. heldDown links the handlers: a press sets it, a release clears it, and paint() picks
 * the plate and text colour from it. An inactive button ignores presses and is drawn with the
 * held-down plate.
 */
#include "look/VantrelNameButon.h"

#include <utility>

VantrelNameButon::VantrelNameButon (juce::String textToShow, std::function<void()> onClickToUse)
    : text (std::move (textToShow)),
      onClick (std::move (onClickToUse))
{
}

VantrelNameButon::~VantrelNameButon() = default;

void VantrelNameButon::setImages (const juce::Drawable* heldDownPlate, const juce::Drawable* normalPlate) noexcept
{
    heldDownImage = heldDownPlate;
    normalImage = normalPlate;
}

// Only the typeface and style count: paint() replaces the height with one that fits the text.
void VantrelNameButon::setFont (const juce::Font& newFont) { font = newFont; }
void VantrelNameButon::setTextColour (juce::Colour colour) noexcept { textColour = colour; }
void VantrelNameButon::setPressedTextColour (juce::Colour colour) noexcept { heldDownTextColour = colour; }
void VantrelNameButon::setCharacterWidth (float fraction) noexcept { characterWidth = fraction; }
void VantrelNameButon::setClickOnPress() noexcept { clickOnPress = true; }

void VantrelNameButon::setTextArea (float widthFraction, float heightFraction) noexcept
{
    textAreaWidth = widthFraction;
    textAreaHeight = heightFraction;
}

void VantrelNameButon::mouseEnter (const juce::MouseEvent&)
{
    if (isActive())
        setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void VantrelNameButon::mouseExit (const juce::MouseEvent&)
{
    if (isActive())
        setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

void VantrelNameButon::mouseDown (const juce::MouseEvent&)
{
    if (! isActive())
        return;

    // State and repaint come before the click, since no member may be touched after the callback.
    heldDown = true;
    repaint();

    if (clickOnPress)
        reportClick();
}

void VantrelNameButon::mouseUp (const juce::MouseEvent&)
{
    // Only a release after a press here is a click (a window closed mid-press hands its
    // release to whatever lies under the pointer next).
    const auto pressedHere = std::exchange (heldDown, false);
    repaint();

    // The held state is already cleared, so a button turned inactive during the press does not
    // keep it.
    if (! isActive() || ! pressedHere)
        return;

    if (! clickOnPress)
        reportClick();
}

// The callback may delete this button (the popup closes itself): it runs last.
void VantrelNameButon::reportClick()
{
    if (onClick)
        onClick();
}

float VantrelNameButon::getTextHeight() const noexcept
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto characters = (float) juce::jmax (1, text.length());
    // characterWidth is a character's width as a fraction of the text height. For 8 characters at
    // 0.5 in an area 80 px wide the width allows 80 / 4 = 20; if the area is 18 px high, the
    // result is 18.
    return juce::jmin (h * textAreaHeight, (w * textAreaWidth) / (characters * characterWidth));
}

juce::Colour VantrelNameButon::getCurrentTextColour() const
{
    if (! isActive())
        return heldDownTextColour;

    // Transparent black counts as no pressed colour, so the text then keeps its normal one.
    if (heldDown && heldDownTextColour != juce::Colour (0x00000000))
        return heldDownTextColour;

    return textColour;
}

void VantrelNameButon::paint (juce::Graphics& g)
{
    const auto* image = ! isActive() || heldDown ? heldDownImage : normalImage;

    if (image != nullptr)
        image->drawWithin (g, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);

    g.setFont (font.withHeight (juce::jmax (0.0f, getTextHeight())));
    g.setColour (getCurrentTextColour());
    g.drawText (text, getLocalBounds(), juce::Justification::centred, true);
}

// Nothing to lay out: paint() works from the current bounds.
void VantrelNameButon::resized() {}
