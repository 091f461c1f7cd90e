/*
 * Assembles a knob with a manual and an automatic mode: the turning part, its arc and readout, a
 * force strip, three toggles and, if given its parameters, an automatic range. A click on "MOVE"
 * stores the main value and flips the mode's parameter, and nothing else. The parameter's
 * attachment then calls applyAutoState(), which changes the look and the mouse access, so
 * automation and presets take the same path as a click. resized() and paint() work out positions
 * from the same fractions of the size, which keeps the painted link line level with the toggles.
 */
#include "look/ScrollKnobWithAutoComponent.h"

#include "engine/StoredValues.h"
#include "look/ForceComponent.h"
#include "look/LookResources.h"
#include "look/RoundedPathValueSetter.h"
#include "look/RoundedValueChanger.h"
#include "look/SideChainComponent.h"
#include "look/VantrelToggleButton.h"

#include <cmath>

namespace
{
constexpr float knobRangeDegrees = 280.5f;
constexpr float handleOffsetRadians = 0.5235988f; // the handles point 30 degrees lower
constexpr float valueArcThickness = 0.05f;
// Fractions of this component's own width or height. resized() and paint() share several of them,
// so a change moves the children and what is painted between them together.
constexpr float forceWidthFraction = 0.2f;
constexpr float forceHeightFraction = 0.9f;
constexpr float toggleWidthFraction = 0.31f;
constexpr float toggleHeightFraction = 0.13f;
constexpr float eyeWidthFraction = 0.13f;
constexpr double eyeHeightFraction = 0.073;
constexpr float captionHeightFraction = 0.1f;
constexpr const char* tresholdName = "Treshold"; // the one knob whose side chain is always usable
} // namespace

// The main, mode and visibility parameters are dereferenced and must not be null. A null
// minParameter means a knob without an automatic range, and maxParameter then goes unused.
ScrollKnobWithAutoComponent::ScrollKnobWithAutoComponent (const juce::String& name,
                                                          juce::Drawable* manualImage,
                                                          juce::Drawable* autoImage,
                                                          juce::RangedAudioParameter* mainParameterToUse,
                                                          juce::Colour colour,
                                                          juce::RangedAudioParameter* forceParameter,
                                                          juce::RangedAudioParameter* visibilityParameterToUse,
                                                          juce::RangedAudioParameter* autoParameterToUse,
                                                          juce::RangedAudioParameter* minParameter,
                                                          juce::RangedAudioParameter* maxParameter,
                                                          juce::RangedAudioParameter* sideChainParameter,
                                                          float* storedValueToUse)
    : CaptionedScrollCnob (manualImage, *mainParameterToUse, 0.0f, knobRangeDegrees),
      storedValue (storedValueToUse),
      mainParameter (mainParameterToUse),
      autoArcColour (LookResources::get().textColour),
      manualKnobImage (manualImage),
      autoKnobImage (autoImage)
{
    // Name and colour come first: makeMoveToggle() below applies the current mode, which reads
    // both.
    setName (name);
    knobColour = colour;

    if (minParameter != nullptr)
    {
        hasAutoRange = true;
        autoRange = std::make_unique<RoundedPathValueSetter> (minParameter,
                                                              maxParameter,
                                                              colour,
                                                              autoParameterToUse,
                                                              valueReadout.get());
        // Index 0 inserts the range behind the children already there, and the arc is then sent
        // behind the range. From the back the order is arc, range, then the rest.
        addAndMakeVisible (*autoRange, 0);
        for (auto* handle : { autoRange->getMinHandle(), autoRange->getMaxHandle() })
            handle->setRotationOffset (handle->getRotationOffset() - handleOffsetRadians);
        valueArc->toBack();
    }

    forceControl = std::make_unique<ForceComponent> (forceParameter, colour, autoParameterToUse, valueReadout.get());
    addAndMakeVisible (*forceControl);

    // The side-chain toggle has to exist before makeMoveToggle(), because applyAutoState() enables
    // or disables it there.
    makeSideChainToggle (sideChainParameter);
    makeMoveToggle (autoParameterToUse);
    makeVisibilityToggle (visibilityParameterToUse);

    valueArc->setThicknessFraction (valueArcThickness);
}

// Destroying a unique_ptr needs the complete type it holds, which the headers included above
// provide.
ScrollKnobWithAutoComponent::~ScrollKnobWithAutoComponent() = default;

// The name is both the painted caption and the key to this special case, so renaming the component
// changes both.
bool ScrollKnobWithAutoComponent::isTreshold() const
{
    return getName() == tresholdName;
}

void ScrollKnobWithAutoComponent::makeSideChainToggle (juce::RangedAudioParameter* sideChainParameter)
{
    sideChainToggle = std::make_unique<SideChainComponent> (sideChainParameter);
    addAndMakeVisible (*sideChainToggle);
}

void ScrollKnobWithAutoComponent::makeMoveToggle (juce::RangedAudioParameter* parameter)
{
    autoParameter = parameter;

    const auto& look = LookResources::get();
    // The click only changes the parameter; the button's own state is set in applyAutoState().
    moveToggle = std::make_unique<VantrelToggleButton> ("MOVE", [this] { toggleAutoMode(); });
    moveToggle->setOffImage (look.auto_button_png.get());
    moveToggle->setOnImage (look.auto_button_clickon_png.get());

    autoAttachment = std::make_unique<juce::ParameterAttachment> (
        *autoParameter, [this] (float value) { applyAutoState (value); }, nullptr);

    // The attachment reports later changes only, so the starting state is applied by hand.
    applyAutoState (autoParameter->getValue());
    addAndMakeVisible (*moveToggle);
}

void ScrollKnobWithAutoComponent::makeVisibilityToggle (juce::RangedAudioParameter* parameter)
{
    visibilityParameter = parameter;

    const auto& look = LookResources::get();
    visibilityToggle = std::make_unique<VantrelToggleButton> (juce::String(), [this] {
        VantrelToggleButton::invert (*visibilityParameter);
    });
    visibilityToggle->setOffImage (look.eye_closed_png.get());
    visibilityToggle->setOnImage (look.eye_open_png.get());

    // The eye follows its parameter, so a preset or automation shows at once.
    visibilityAttachment = std::make_unique<juce::ParameterAttachment> (
        *visibilityParameter, [this] (float value) { visibilityToggle->showParameterValue (value); }, nullptr);

    // As with the mode, the attachment has reported nothing yet, so the first state is read
    // directly.
    visibilityToggle->setToggleState (visibilityParameter->getValue() != 0.0f);
    addAndMakeVisible (*visibilityToggle);
}

// The stored value is written only when "MOVE" switches the mode on: a mode switched off
// by automation or a preset returns to the same value whether or not a window is open.
void ScrollKnobWithAutoComponent::applyAutoState (float value)
{
    // Only zero or non-zero counts, so the attachment's plain value and the normalised one passed
    // by makeMoveToggle() can share this method.
    const auto on = value != 0.0f;
    // A repeated report of the state already shown ends here, without touching the children or
    // repainting.
    if (shownAutoState == on)
        return;

    shownAutoState = on;
    // The knob ignores presses and drags while it is not accessible. A drag under way when the
    // mode switches on stops turning it, yet its gesture still ends at the release.
    knob->setAccessible (! on);
    // setKnobImage() turns the incoming image to the current angle, so the knob does not jump when
    // the images are swapped.
    knob->setKnobImage (on ? autoKnobImage : manualKnobImage);
    valueArc->setVisible (! on);

    // Elsewhere the side chain can be used only in automatic mode; the exempt knob's toggle is
    // left as it is.
    if (! isTreshold())
        sideChainToggle->setEnabled (on);

    setArcColour (on ? autoArcColour : knobColour);
    moveToggle->setToggleState (on);
    // paint() picks the link line's colour by the mode, so this component must be redrawn too, not
    // just its children.
    repaint();
}

// Say the main parameter is at 0.3 with the mode off: 0.3 is stored and the mode's parameter
// becomes 1. The next click sets it to 0 and stores nothing. A null storedValue skips the storing.
void ScrollKnobWithAutoComponent::toggleAutoMode()
{
    const auto wasOff = autoParameter->getValue() == 0.0f;
    // Stored before the mode goes on, because the automatic mode then writes the main parameter
    // itself and the manual value would be lost.
    if (wasOff && storedValue != nullptr)
        storeStoredValue (storedValue, mainParameter->getValue());

    autoParameter->setValueNotifyingHost (wasOff ? 1.0f : 0.0f);
}

// Both limits lie outside the band. The heights within it get their own small offsets in resized()
// and paint().
bool ScrollKnobWithAutoComponent::isInMiddleBand() const noexcept
{
    const auto h = (float) getHeight();
    return h > middleBandLowest && h < middleBandHighest;
}

// Lays out the children from the width and height alone. All of them except autoRange are
// dereferenced unchecked, so the constructor must have made them before the first size is set.
void ScrollKnobWithAutoComponent::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto middle = isInMiddleBand();

    // At 200 by 300 the force strip is 40 wide and 270 high, restW is 160, topOfKnob is 43.5 and
    // yc is 107.5. The range's side is 0.8 of restW, so yc, 0.4 of restW below its top, is the
    // middle that the arc and the knob are centred on too, before the small offsets.
    const auto forceHeight = (int) (h * forceHeightFraction);
    const auto restW = w - w * forceWidthFraction;
    const auto topOfKnob = h - (float) forceHeight * 0.95f;
    const auto yc = restW * 0.4f + topOfKnob;
    // The assembly is centred on the area right of the force strip.
    const auto widthPlusStrip = w + w * forceWidthFraction;

    forceControl->setBounds (0, (int) (h - (float) forceHeight), (int) (w * forceWidthFraction), forceHeight);

    const auto arcSide = (middle ? 0.412f : 0.407f) * w;
    const auto arcXOffset = middle ? -w * 0.00085f : -w * 0.001f;
    const auto arcYOffset = middle ? h * 0.004f : -h * 0.008f;
    // The two factors scale the position only; the sides stay equal, so the arc keeps its shape.
    valueArc->setBounds ((int) std::round ((widthPlusStrip - arcSide) * 0.5f * arcXFactor + arcXOffset),
                         (int) ((yc - arcSide * 0.5f) * arcYFactor + arcYOffset),
                         (int) arcSide,
                         (int) arcSide);

    // autoRange is null for a knob built without range parameters.
    if (hasAutoRange)
    {
        const auto rangeSide = restW * 0.8f;
        const auto rangeYOffset = middle ? h * 0.01f : -h * 0.008f;
        autoRange->setBounds ((int) std::round ((widthPlusStrip - rangeSide) * 0.5f + w * 0.011f),
                              (int) std::round (topOfKnob + rangeYOffset),
                              (int) rangeSide,
                              (int) rangeSide);
    }

    const auto knobSide = restW * 0.35f;
    const auto knobYOffset = middle ? h * 0.01f : -h * 0.002f;
    knob->setBounds ((int) (std::round ((widthPlusStrip - knobSide) * 0.5f) + w * 0.011f),
                     (int) (yc - knobSide * 0.5f + knobYOffset),
                     (int) knobSide,
                     (int) knobSide);

    // Takes the knob's vertical offset as well, so the two shift together between height bands.
    valueReadout->setBounds ((int) ((widthPlusStrip - w * 0.34f) * 0.5f),
                             (int) (h - h * 0.12f + knobYOffset),
                             (int) (w * 0.34f),
                             (int) (h * 0.12f));

    const auto toggleHeight = h * toggleHeightFraction;
    const auto toggleY = (int) (((h - (float) forceHeight) - toggleHeight) * 0.5f);
    moveToggle->setBounds ((int) (((w - w * toggleWidthFraction) + w * forceWidthFraction) * 0.5f),
                           toggleY,
                           (int) (w * toggleWidthFraction),
                           (int) toggleHeight);

    // The eye's right edge meets the right edge of the force strip, and it is centred in the
    // height left free above that strip.
    const auto eyeHeight = (double) h * eyeHeightFraction;
    visibilityToggle->setBounds ((int) (w * forceWidthFraction - w * eyeWidthFraction),
                                 (int) (((double) (h - (float) forceHeight) - eyeHeight) * 0.5),
                                 (int) (w * eyeWidthFraction),
                                 (int) eyeHeight);

    // A square at the right edge, as wide as the toggles are high; the link line in paint() ends
    // at its left side.
    sideChainToggle->setBounds ((int) (w - toggleHeight), toggleY, (int) toggleHeight, (int) toggleHeight);
}

// Draws the base image, the link line and the caption, in that order. The child components are
// drawn afterwards and so lie on top.
void ScrollKnobWithAutoComponent::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto& look = LookResources::get();

    // A base image that was never set or did not decode is skipped.
    if (baseImage != nullptr)
    {
        auto imageWidth = w * imageWidthFactor;
        const auto imageY = h * imageYFactor;
        double dx = 0.0, dy = 0.0;
        // Below the band the image keeps its plain size and place. From the band's lowest height
        // upwards it is wider by 2% of w and sits higher; within the band it also moves left by
        // 0.3% of w, and at either limit or above the band right by 0.2%.
        if (h >= middleBandLowest)
        {
            imageWidth += w * 0.02f;
            dx = isInMiddleBand() ? (double) w * -0.003 : (double) w * 0.002;
            dy = (double) h * -0.016;
        }

        const auto side = std::round (imageWidth);
        const auto x = (double) (w * baseImageX + std::round ((w - imageWidth) * 0.5f)) + dx;
        const auto y = (double) std::round (imageY) + dy;
        // Kept scaled: it lies beneath the knob, which turns with every block while the
        // automatic mode runs. Stretched into the rectangle it fills, it draws the same.
        const juce::Rectangle<float> area ((float) x, (float) y, side, side);
        // The cache stretches to the rectangle it is given, so the proportions must be settled
        // beforehand. An image of 200 by 100 filling an 80 by 80 area becomes 160 by 80, centred
        // on that area.
        scaledBase.draw (g,
                         *baseImage,
                         juce::RectanglePlacement (juce::RectanglePlacement::fillDestination)
                             .appliedTo (baseImage->getDrawableBounds(), area));
    }

    // The link joins "MOVE" to the side-chain toggle, so it is left out where the mode does not
    // control that toggle.
    if (! isTreshold())
    {
        // Cut to a whole number as in resized(), so the line runs at the toggles' mid-height. At
        // 200 by 300 it lies at y = 15 and goes from about x = 149 to 161.
        const auto forceHeight = (float) (int) (h * forceHeightFraction);
        const auto toggleHeight = h * toggleHeightFraction;
        const auto mx = ((w - w * toggleWidthFraction) + w * forceWidthFraction) * 0.5f * 0.98f;
        const auto ry = ((h - forceHeight) - toggleHeight) * 0.5f;
        const auto lineY = ry + toggleHeight * 0.5f;
        const auto thickness = h * 0.01f;

        g.setColour (autoParameter->getValue() != 0.0f ? linkColourOn : linkColourOff);
        g.drawLine (mx + w * toggleWidthFraction, lineY, w - toggleHeight, lineY, thickness);
        g.drawRoundedRectangle (mx + w * toggleWidthFraction + ry + toggleHeight,
                                0.0f,
                                toggleHeight * 0.9f,
                                toggleHeight * 0.9f,
                                3.0f,
                                thickness);
    }

    g.setColour (look.textColour);
    g.setFont (look.boldFont.withHeight (h * captionHeightFraction));
    // The box is half the width and centred at 0.6 of it, like the knob: for a width of 200 it
    // spans 70 to 170, around 120.
    g.drawText (getName(),
                juce::Rectangle<float> ((w * forceWidthFraction + w - w * 0.5f) * 0.5f, h * 0.74f, w * 0.5f, h * captionHeightFraction),
                juce::Justification::centred,
                false);
}
