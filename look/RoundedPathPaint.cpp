#include "look/RoundedPathPaint.h"

#include "look/LookResources.h"

#include <cmath>

namespace
{
constexpr float pi = 3.1415927f;
constexpr float defaultStartDegrees = 224.5f;

float degreesToRadians (float degrees) noexcept { return degrees / 180.0f * pi; }
} // namespace

RoundedPathPaint::RoundedPathPaint()
    : startRadians (degreesToRadians (defaultStartDegrees)),
      arcBrightColour (LookResources::get().textColour.brighter (0.5f)),
      arcColour (LookResources::get().textColour)
{
}

RoundedPathPaint::RoundedPathPaint (juce::RangedAudioParameter& parameterToShow) : RoundedPathPaint()
{
    parameter = &parameterToShow;
    shownValue = parameterToShow.getValue();
    attachment = std::make_unique<juce::ParameterAttachment> (
        parameterToShow,
        [this] (float)
        {
            // Hosts and automatic modes also send the value the arc already shows.
            const auto value = parameter->getValue();
            if (value == shownValue)
                return;

            shownValue = value;
            repaint();
        },
        nullptr);
}

RoundedPathPaint::~RoundedPathPaint() = default;

void RoundedPathPaint::setArcColour (juce::Colour colour)
{
    arcColour = colour;
    arcBrightColour = colour.brighter (0.5f);
}

void RoundedPathPaint::setStartDegrees (float degrees)
{
    startDegrees = degrees;
    startRadians = degreesToRadians (degrees);
}

juce::ColourGradient RoundedPathPaint::makeArcGradient() const
{
    const auto w = (float) getWidth(), h = (float) getHeight();
    juce::ColourGradient gradient (arcBrightColour, w / 2.0f, h / 2.0f, arcColour, w / 2.0f, h / 2.0f + 100.0f, false);
    gradient.addColour (0.125, arcBrightColour);
    gradient.addColour (0.875, arcColour);
    return gradient;
}

// Each shape is filled first with whatever fill the context holds (black under the framework's
// painting of children) and then, joined, with the gradient: translucent arc colours come out
// darker but opaque, the same over any background.
void RoundedPathPaint::paint (juce::Graphics& g)
{
    if (parameter == nullptr)
        return;

    const auto w = (float) getWidth(), h = (float) getHeight();
    const auto v = parameter->getValue();
    const auto r = std::round (h * radiusFraction);
    const auto t = std::round (h * thicknessFraction);
    const auto cx = w / 2.0f, cy = h / 2.0f;

    const auto valueSweep = v * sweepDegrees / 180.0f * pi;
    // The backward form starts 1.52 pi short, so that it vanishes as the value nears 1.
    const auto s = fillFromEnd ? (float) ((double) valueSweep - 4.775221) : valueSweep - sweepOffset;

    const auto gradient = makeArcGradient();

    for (auto& path : workPaths)
        path.clear();

    auto& [p0, p1, p2, p3, p4] = workPaths;

    // The band's outer and inner edge at the start angle.
    p0.addCentredArc (cx, cy, r, r, startRadians, 0.0f, 0.001f, true);
    const auto startOuter = p0.getCurrentPosition();
    p0.addCentredArc (cx, cy, r - t, r - t, startRadians, 0.001f, 0.0f, false);
    const auto startInner = p0.getCurrentPosition();
    p0.closeSubPath();
    p0.clear();

    const auto dx = (startInner.x - startOuter.x - t) / 2.0f;
    const auto dy = (startOuter.y - startInner.y - t) / 2.0f;

    // From angle 0 to the value's angle less 0.2 rad; returns the outer edge's end.
    const auto addBand = [&]
    {
        p0.addCentredArc (cx, cy, r, r, startRadians, 0.0f, s - 0.2f, true);
        const auto endOuter = p0.getCurrentPosition();
        p0.addCentredArc (cx, cy, r - t, r - t, startRadians, s - 0.2f, 0.0f, false);
        p0.closeSubPath();
        return endOuter;
    };

    const auto addStartCap = [&]
    {
        p4.clear();
        p4.addArc (startOuter.x - std::abs (dx), startInner.y - std::abs (dy), t - 0.5f, t - 0.5f, startRadians - pi,
                   startRadians, true);
    };

    if (! fillFromEnd)
    {
        if (s > 0.2f)
        {
            const auto endOuter = addBand();

            const auto endAngle = startRadians + s;
            p2.addArc (endOuter.x, endOuter.y, t, t, endAngle, endAngle + pi, true);
            const auto q = p2.getCurrentPosition();
            p3.addArc (q.x - t, q.y - t, std::round (t), std::round (t), endAngle, endAngle + pi, true);
            p2.closeSubPath();
            p2.clear();
            p3.closeSubPath();

            p1.addPath (p3);
            g.fillPath (p3);

            addStartCap();

            p1.addPath (p0);
            g.fillPath (p0);
        }
        else
        {
            // A dot that grows into the start cap as the sweep nears 0.2.
            p4.clear();
            const auto d = s * 5.0f * t;
            const auto k = (1.0 - 0.7 * (0.2 - (double) s)) * (double) t;
            const auto x = (float) ((double) (startOuter.x - std::abs (dx) - d) + k - 0.5);
            const auto y = (float) ((double) (startInner.y - std::abs (dy) - d) + k - 0.5);
            p4.addCentredArc (x + d / 2.0f, y + d / 2.0f, d / 2.0f, d / 2.0f, 0.0f, 0.0f, 6.2831855f, true);
        }
    }
    else
    {
        if (s >= 0.2f)
            return;

        // The band runs counter-clockwise from the start angle and the start cap bulges into
        // it, so both ends show straight. It is traced from its far end, clockwise like the
        // cap: traced the other way, the two would cancel where they overlap in the joined
        // path, leaving a black notch at the start.
        p0.addCentredArc (cx, cy, r, r, startRadians, s - 0.2f, 0.0f, true);
        p0.addCentredArc (cx, cy, r - t, r - t, startRadians, 0.0f, s - 0.2f, false);
        p0.closeSubPath();
        addStartCap();
        p1.addPath (p0);
        g.fillPath (p0);
    }

    p4.closeSubPath();
    g.fillPath (p4);
    p1.addPath (p4);
    g.setGradientFill (gradient);
    g.fillPath (p1);
}
