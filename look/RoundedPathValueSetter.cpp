#include "look/RoundedPathValueSetter.h"

#include "look/VantrelClickableLabelComponent.h"

#include <cmath>

namespace
{
constexpr float pi = juce::MathConstants<float>::pi;
constexpr float arcDegreesPerRange = 284.5f;
constexpr float minHandleDegreesPerRange = 291.5f;
constexpr float maxHandleDegreesPerRange = 292.5f;
constexpr float handleZeroRadians = 3.700098f; // 212 degrees
constexpr float handleSizeFraction = 0.2f;
} // namespace

RoundedPathValueSetter::RoundedPathValueSetter (juce::RangedAudioParameter* minParameterToUse,
                                                juce::RangedAudioParameter* maxParameterToUse,
                                                const juce::Colour& colour,
                                                juce::RangedAudioParameter* autoParameter,
                                                VantrelClickableLabelComponent* readout)
    : activeColour (colour),
      minParameter (minParameterToUse),
      valueReadout (readout)
{
    minValue = minParameter->getValue();
    minAttachment = std::make_unique<juce::ParameterAttachment> (
        *minParameter, [this] (float) { minParameterChanged(); }, nullptr);
    minHandle = makeHandle (minParameter, "MIN: ");

    parameter = maxParameterToUse;
    maxValue = parameter->getValue();
    attachment = std::make_unique<juce::ParameterAttachment> (
        *parameter, [this] (float) { maxParameterChanged(); }, nullptr);
    maxHandle = makeHandle (parameter, "MAX: ");

    autoAttachment = std::make_unique<juce::ParameterAttachment> (
        *autoParameter, [this] (float value) { autoParameterChanged (value); }, nullptr);
    autoAttachment->sendInitialUpdate();
}

// The handles and attachments call back into this object: they go before the base part.
RoundedPathValueSetter::~RoundedPathValueSetter()
{
    autoAttachment.reset();
    attachment.reset();
    minAttachment.reset();
    maxHandle.reset();
    minHandle.reset();
}

std::unique_ptr<RoundedValueChanger> RoundedPathValueSetter::makeHandle (juce::RangedAudioParameter* handleParameter,
                                                                         const juce::String& prefix)
{
    auto handle = std::make_unique<RoundedValueChanger> (
        handleParameter,
        [this, prefix] (float percent)
        {
            if (valueReadout != nullptr)
                valueReadout->showTemporaryText (prefix + juce::String ((int) percent) + "%");
        },
        [this] (float)
        {
            if (valueReadout != nullptr)
                valueReadout->showParameterValue();
        });

    handle->setFillColour (activeColour);
    handle->setOutlineColour (activeColour);
    handle->setDisabledColour (inactiveColour);
    addAndMakeVisible (*handle);
    return handle;
}

float RoundedPathValueSetter::getLowerValue() const noexcept
{
    return minValue > maxValue ? maxValue : minValue;
}

void RoundedPathValueSetter::resized()
{
    handlesPlaced = { false, false };
    minAttachment->sendInitialUpdate();
    attachment->sendInitialUpdate();
}

// A value sent again unchanged (a host's automation) moves nothing.
void RoundedPathValueSetter::minParameterChanged()
{
    const auto value = minParameter->getValue();
    if (value == minValue && handlesPlaced.first)
        return;

    minValue = value;
    handlesPlaced.first = true;
    handleParameterChanged (*minHandle, minValue, minHandleDegreesPerRange);
}

void RoundedPathValueSetter::maxParameterChanged()
{
    const auto value = parameter->getValue();
    if (value == maxValue && handlesPlaced.second)
        return;

    maxValue = value;
    handlesPlaced.second = true;
    handleParameterChanged (*maxHandle, maxValue, maxHandleDegreesPerRange);
}

void RoundedPathValueSetter::handleParameterChanged (RoundedValueChanger& handle, float value, float degreesPerRange)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // The handle sits on a circle around the centre, at 212 degrees for the value 0.
    const auto position = value * degreesPerRange / 180.0f * pi + handleZeroRadians;
    const auto distance = h * 0.5f - (h * 0.04f + w * 0.02f);
    const auto half = w * handleSizeFraction * 0.5f;
    const auto size = (int) (w * handleSizeFraction);
    handle.setBounds ((int) (w / 2.0f + distance * std::sin (position) - half),
                      (int) (h / 2.0f - distance * std::cos (position) - half),
                      size,
                      size);
    handle.setAngleForValue (value);
    handle.repaint();

    const auto crossed = minValue > maxValue;
    upperValue = crossed ? minValue : maxValue;
    for (auto* each : { minHandle.get(), maxHandle.get() })
        each->setFillColour (crossed ? crossedColour : activeColour);

    sweepOffset = getLowerValue() * arcDegreesPerRange / 180.0f * pi;
    startRadians = arcStartDegrees / 180.0f * pi + sweepOffset;
    repaint();
}

void RoundedPathValueSetter::autoParameterChanged (float value)
{
    const auto on = value != 0.0f;
    if (shownAutoMode == on)
        return;

    shownAutoMode = on;
    const auto colour = on ? activeColour : inactiveColour;
    arcBrightColour = colour.brighter (0.5f);
    arcColour = colour;

    for (auto* handle : { minHandle.get(), maxHandle.get() })
    {
        handle->setEnabled (on);
        handle->repaint();
    }
}

void RoundedPathValueSetter::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    const auto innerHeight = h - 0.2f * w;
    const auto radius = (float) (innerHeight < 60.0f ? (double) innerHeight * 0.488 : (double) innerHeight * 0.482);
    const auto thickness = innerHeight * 0.05f;
    const auto sweep = upperValue * arcDegreesPerRange / 180.0f * pi - sweepOffset;
    const auto start = startRadians;
    const auto cx = w / 2.0f;
    const auto cy = h / 2.0f;

    auto& band = workPaths[0];
    auto& all = workPaths[1];
    auto& endCap = workPaths[3];
    auto& startCap = workPaths[4];
    for (auto& path : workPaths)
        path.clear();

    band.addCentredArc (cx, cy, radius, radius, start, 0.0f, sweep, true);
    band.addCentredArc (cx, cy, radius - thickness, radius - thickness, start, sweep, 0.0f, false);
    band.closeSubPath();

    const auto pointAt = [cx, cy] (float r, float angle)
    { return juce::Point<float> (cx + r * std::sin (angle), cy - r * std::cos (angle)); };
    const auto middleRadius = radius - thickness / 2.0f;

    const auto startDiameter = thickness - 0.5f;
    const auto startCentre = pointAt (middleRadius, start) - juce::Point<float> (0.25f, 0.25f);
    startCap.addArc (startCentre.x - startDiameter / 2.0f,
                     startCentre.y - startDiameter / 2.0f,
                     startDiameter,
                     startDiameter,
                     start - pi,
                     start,
                     true);
    startCap.closeSubPath(); // an open sub-path is not filled

    const auto endDiameter = std::round (thickness);
    const auto endShift = (endDiameter - thickness) / 2.0f;
    const auto endCentre = pointAt (middleRadius, start + sweep) + juce::Point<float> (endShift, endShift);
    endCap.addArc (endCentre.x - endDiameter / 2.0f,
                   endCentre.y - endDiameter / 2.0f,
                   endDiameter,
                   endDiameter,
                   start + sweep,
                   start + sweep + pi,
                   true);
    endCap.closeSubPath();

    // Each shape first in the context's current fill, then all of them in the gradient, as
    // the value arc does.
    g.fillPath (endCap);
    g.fillPath (band);
    g.fillPath (startCap);

    all.addPath (endCap);
    all.addPath (band);
    all.addPath (startCap);
    g.setGradientFill (makeArcGradient());
    g.fillPath (all);
}
