/*
 * Places, draws and dismisses a message panel whose parts are sized as fractions of the panel, and
 * the panel as a fraction of its parent. Setting the panel's bounds leads JUCE to call resized,
 * which places the button. Painting then takes the button's left edge as the guide for both the
 * message and the warning sign. The panel's own style setters only store their value without a
 * repaint, so they belong before showIn.
 */
#include "look/VantrelPopupWindow.h"

VantrelPopupWindow::VantrelPopupWindow (const juce::String& buttonText,
                                        juce::String messageToShow,
                                        std::function<void()> onCloseToUse)
    : message (std::move (messageToShow)),
      onClose (std::move (onCloseToUse)),
      button (buttonText, [this] { close(); })
{
    addAndMakeVisible (button);
}

VantrelPopupWindow::~VantrelPopupWindow() = default;

void VantrelPopupWindow::showIn (juce::Component& parent)
{
    // The parent has to be set first, because placeInParent returns early without one. Adding a
    // child does not itself call parentSizeChanged, hence the explicit placement.
    parent.addAndMakeVisible (this);
    placeInParent();
}

void VantrelPopupWindow::parentSizeChanged() { placeInParent(); }

void VantrelPopupWindow::placeInParent()
{
    const auto* parent = getParentComponent();
    if (parent == nullptr)
        return;

    const auto pw = (float) parent->getWidth();
    const auto ph = (float) parent->getHeight();
    // What the panel leaves free is split evenly on both sides: in a parent 1000 wide, 0.35 gives
    // a width of 350 at x 325.
    setBounds ((int) ((pw - pw * widthFraction) * 0.5f),
               (int) ((ph - ph * heightFraction) * 0.5f),
               (int) (pw * widthFraction),
               (int) (ph * heightFraction));
}

// Runs as the last step of the button's mouse handler.
void VantrelPopupWindow::close()
{
    // The callback runs while the panel is still whole and on its parent. It must leave the panel
    // alive, since the steps below still use it.
    if (onClose)
        onClose();

    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);

    // The button is a member and goes too, so nothing may touch either of them after this line.
    delete this;
}

void VantrelPopupWindow::setFont (const juce::Font& newFont)
{
    // Only typeface and style matter for the message, as paint replaces the height.
    font = newFont;
    button.setFont (newFont);
}

void VantrelPopupWindow::setBackground (const juce::Drawable* image) noexcept { background = image; }

void VantrelPopupWindow::setButtonImages (const juce::Drawable* heldDown, const juce::Drawable* normal) noexcept
{
    button.setImages (heldDown, normal);
}

void VantrelPopupWindow::setTextColour (juce::Colour colour) noexcept
{
    textColour = colour;
    button.setTextColour (colour);
}

void VantrelPopupWindow::setButtonPressedTextColour (juce::Colour colour) noexcept { button.setPressedTextColour (colour); }

void VantrelPopupWindow::setButtonTextArea (float widthFraction_, float heightFraction_) noexcept
{
    button.setTextArea (widthFraction_, heightFraction_);
}

// A fraction of the panel's height, used as the font height: 0.07 of 200 is 14.
void VantrelPopupWindow::setMessageHeight (float fraction) noexcept { messageHeight = fraction; }
void VantrelPopupWindow::setMessageTop (float fraction) noexcept { messageTop = fraction; }
void VantrelPopupWindow::setIconTop (float fraction) noexcept { iconTop = fraction; }

void VantrelPopupWindow::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    button.setBounds ((int) ((w - w * buttonWidthFraction) * 0.5f),
                      (int) (h * buttonTop),
                      (int) (w * buttonWidthFraction),
                      (int) (h * buttonHeightFraction));
}

void VantrelPopupWindow::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    // The message starts level with the button, which leaves the strip to its left for the sign.
    const auto left = (float) button.getX();

    if (background != nullptr)
        background->drawWithin (g, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);

    juce::AttributedString text;
    text.setJustification (juce::Justification::left);
    text.setWordWrap (juce::AttributedString::byWord);
    text.setLineSpacing (0.0f);
    text.append (message, font.withHeight (messageHeight * h), textColour);

    juce::TextLayout layout;
    layout.createLayoutWithBalancedLineLengths (text, w - left);
    // This area only positions the finished layout; the wrapping was settled by the width given
    // above.
    layout.draw (g, { left, messageTop * h, 0.6f * w, 20.0f });

    paintWarningSign (g);
}

void VantrelPopupWindow::paintWarningSign (juce::Graphics& g) const
{
    const auto size = (float) (int) (iconSize * (float) getWidth());
    const auto top = (float) (int) (iconTop * (float) getHeight());
    // Centres the sign in the strip left of the button: with the button at 150 and a size of 68,
    // it starts at 41.
    const auto left = (float) (int) (((float) button.getX() - size) * 0.5f);

    juce::Path triangle;
    triangle.startNewSubPath (left + size * 0.5f, top);
    triangle.lineTo (left + size, top + size);
    triangle.lineTo (left, top + size);
    triangle.closeSubPath();
    auto sign = triangle.createPathWithRoundedCorners (5.0f);

    juce::GlyphArrangement mark;
    // The lower limit keeps the font height above zero while the panel has no size.
    const juce::Font markFont (juce::Font::getDefaultSansSerifFontName(),
                               juce::jlimit (0.1f, 10000.0f, 0.9f * size),
                               juce::Font::bold);
    mark.addFittedText (markFont, "!", left, top * 1.16f, size, size, juce::Justification::centred, 1);
    mark.createPath (sign);

    // The mark's outline was added to the triangle's path, so the even-odd rule cuts it out as a
    // hole and the background shows through.
    sign.setUsingNonZeroWinding (false);
    g.setColour (textColour);
    g.fillPath (sign);
}
