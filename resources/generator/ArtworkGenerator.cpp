// Draws every embedded image of the plug-in and writes it as PNG; the build runs it before it
// embeds the output. Deterministic: no clock, no randomness, no system fonts, so the same
// source and font files give the same bytes.
//
// usage: duskharrow_artwork <output folder> <bold .ttf> <semi-bold .ttf> <contact sheet .png>

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <iostream>
#include <vector>

namespace
{
//==============================================================================
// Palette: the look's text colour for light elements, dark slate surfaces around it.
namespace palette
{
    // Every palette entry is fully opaque. fillVertical takes its dithered route for opaque
    // colours alone, so an entry with transparency would send large surfaces back to the plain,
    // banding gradient. Painters that want a fainter tone derive it with withAlpha at the point of
    // use.
    const juce::Colour text { 0xFFA2B4BA };
    const juce::Colour textBright { 0xFFD3DEE1 };
    const juce::Colour slate { 0xFF32393E };
    const juce::Colour well { 0xFF15181B };
    const juce::Colour wellLight { 0xFF1D2125 };
    const juce::Colour ring { 0xFF1A1D20 };
    const juce::Colour panelTop { 0xFF2D3338 };
    const juce::Colour panelBottom { 0xFF1F2327 };
    const juce::Colour discTop { 0xFF626B72 };
    const juce::Colour discBottom { 0xFF383F44 };
    const juce::Colour handleTop { 0xFFD6E0E3 };
    const juce::Colour handleBottom { 0xFF8D9BA1 };
} // namespace palette

struct Fonts
{
    // Neither font carries a useful height: textOutline and contactSheet each take a copy and set
    // their own. The typefaces behind both are built from memory blocks that run() holds, so a
    // Fonts object must not outlive that function's locals.
    juce::Font bold;
    juce::Font semiBold;
};

using Painter = std::function<void (juce::Graphics&, const Fonts&, float w, float h)>;

struct Artwork
{
    // Doubles as the label on the contact sheet and the base of the file name, where run() turns
    // "_png" into ".png". A name without that suffix would give a file without an extension.
    const char* name;
    // Size of the finished PNG in pixels. The painter receives the same two numbers as floats, and
    // many of its measures are fractions of them, so a changed size rescales those parts while
    // fixed pixel values such as corner radii stay.
    int width;
    int height;
    // Called once per image on a cleared, fully transparent canvas. Whatever the painter leaves
    // uncovered stays transparent in the PNG.
    Painter paint;
};

//==============================================================================
juce::Colour shade (float alpha) { return juce::Colours::black.withAlpha (alpha); }
// Translucent white brightens whatever lies beneath it, as shade() darkens it. The pair is laid
// over finished fills, so one highlight works on surfaces of different colours.
juce::Colour light (float alpha) { return juce::Colours::white.withAlpha (alpha); }

// Colour in floating point, 0 to 1 per channel, for surfaces worked out pixel by pixel.
struct Rgb
{
    // There is no alpha channel: a surface computed with this type is opaque, and its outline
    // comes from clipping.
    float r, g, b;
};

// The alpha of the colour is dropped, so callers must pass opaque colours or lose their
// transparency without notice.
Rgb toRgb (juce::Colour c) { return { c.getFloatRed(), c.getFloatGreen(), c.getFloatBlue() }; }
// A t of 0 gives a and 1 gives b. Nothing is clamped here, so a t outside that range runs past the
// end colours; callers keep it inside.
Rgb mix (Rgb a, Rgb b, float t) { return { a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t }; }
Rgb lighten (Rgb c, float amount) { return mix (c, { 1.0f, 1.0f, 1.0f }, amount); }

// Dark gradients across hundreds of pixels change by one level every few dozen rows, and the
// steps show as bands. Surfaces that large are worked out in floating point and dithered to
// eight bits with an 8 x 8 ordered pattern: fixed, so every run gives the same bytes, and
// repetitive, so the PNGs stay small.
float ditherThreshold (int x, int y)
{
    static constexpr unsigned char bayer[8][8] = {
        { 0, 32, 8, 40, 2, 34, 10, 42 },  { 48, 16, 56, 24, 50, 18, 58, 26 },
        { 12, 44, 4, 36, 14, 46, 6, 38 }, { 60, 28, 52, 20, 62, 30, 54, 22 },
        { 3, 35, 11, 43, 1, 33, 9, 41 },  { 51, 19, 59, 27, 49, 17, 57, 25 },
        { 15, 47, 7, 39, 13, 45, 5, 37 }, { 63, 31, 55, 23, 61, 29, 53, 21 },
    };
    // The half step keeps thresholds between 1/128 and 127/128, so a channel lying exactly on a
    // level stays there despite small rounding errors. A value of 50.25 levels rounds up to 51
    // where the table holds 48 or more, which is 16 of the 64 cells, so the tile averages 50.25.
    // The & 7 repeats the tile over the whole image.
    return ((float) bayer[y & 7][x & 7] + 0.5f) / 64.0f;
}

using SurfaceColour = std::function<Rgb (float x, float y)>;

// Fills the shape with a colour given per pixel (at pixel centres, in the image's coordinates).
void fillSurface (juce::Graphics& g, const juce::Path& shape, const SurfaceColour& colourAt)
{
    // Rounded outwards, so that pixels the outline only partly touches are computed as well and
    // its soft edge has a colour to show.
    const auto area = shape.getBounds().getSmallestIntegerContainer();
    // The image is not cleared first, because the loops below write every pixel of it.
    juce::Image surface (juce::Image::ARGB, area.getWidth(), area.getHeight(), false, juce::SoftwareImageType());
    {
        // The enclosing block ends the pixel access before the image is drawn from.
        const juce::Image::BitmapData pixels (surface, juce::Image::BitmapData::writeOnly);
        // Rounds down after adding the threshold, which is what turns the fraction of a level into
        // a share of brighter pixels. A full 1.0 gives at most 255.99 and so 255; the limit also
        // catches colours outside 0 to 1.
        const auto level = [] (float value, float threshold)
        { return (juce::uint8) juce::jlimit (0, 255, (int) std::floor (value * 255.0f + threshold)); };

        for (auto y = 0; y < area.getHeight(); ++y)
        {
            for (auto x = 0; x < area.getWidth(); ++x)
            {
                // Positions are those of the target image, not of this temporary one. The dither
                // tile therefore lines up between surfaces that overlap or touch, such as the
                // background and its header band.
                const auto px = area.getX() + x, py = area.getY() + y;
                const auto c = colourAt ((float) px + 0.5f, (float) py + 0.5f);
                const auto t = ditherThreshold (px, py);
                // This pixel format stores colours multiplied by their alpha. With alpha fixed at
                // 255 the channels can be written as they are.
                reinterpret_cast<juce::PixelARGB*> (pixels.getPixelPointer (x, y))
                    ->setARGB (255, level (c.r, t), level (c.g, t), level (c.b, t));
            }
        }
    }
    juce::Graphics::ScopedSaveState state (g);
    // The surface is a full rectangle, and this clip gives it the outline of the shape. The saved
    // state takes the clip and the opacity back afterwards, so the caller's later strokes are not
    // cut off.
    g.reduceClipRegion (shape);
    g.setOpacity (1.0f); // images are drawn at the opacity of the current colour
    g.drawImageAt (surface, area.getX(), area.getY());
}

// Shapes this tall or more get the dithered fill; below that a gradient has too few rows to band.
constexpr float smoothFromHeight = 60.0f;

// Picks between two ways of drawing the same gradient. The header band of the background is about
// 175 pixels high and is dithered; the readout window of the fader panel is about 52 high and gets
// the plain gradient. Translucent colours use the plain route at any height, since Rgb cannot hold
// alpha.
void fillVertical (juce::Graphics& g, const juce::Path& shape, juce::Colour top, juce::Colour bottom)
{
    const auto b = shape.getBounds();
    if (b.getHeight() >= smoothFromHeight && top.isOpaque() && bottom.isOpaque())
    {
        const auto from = toRgb (top), to = toRgb (bottom);
        // Shapes often start at a fraction of a pixel, so the centre of the first row can lie
        // above the bounds. With a top of 0.8 the first centre is at 0.5 and the ratio is
        // negative; the limit holds it at the top colour. The height is at least 60 here, so the
        // division is sound.
        fillSurface (g, shape, [=] (float, float y) { return mix (from, to, juce::jlimit (0.0f, 1.0f, (y - b.getY()) / b.getHeight())); });
        return;
    }
    g.setGradientFill (juce::ColourGradient::vertical (top, b.getY(), bottom, b.getBottom()));
    g.fillPath (shape);
}

// A soft elliptical pool of light: 1 at the centre, falling smoothly to 0 at the radii.
float pool (float x, float y, juce::Point<float> centre, float radiusX, float radiusY)
{
    // Distances are measured in radii, which makes the ellipse a unit circle. Both radii must be
    // above zero.
    const auto dx = (x - centre.x) / radiusX, dy = (y - centre.y) / radiusY;
    const auto d = juce::jlimit (0.0f, 1.0f, std::sqrt (dx * dx + dy * dy));
    const auto fall = 1.0f - d;
    // A smoothstep curve: halfway out, fall is 0.5 and the result 0.25 * 2 = 0.5. Its slope is
    // zero at both ends, so neither the centre nor the rim of the pool shows as a visible edge.
    return fall * fall * (3.0f - 2.0f * fall);
}

juce::Path roundedRect (juce::Rectangle<float> r, float radius)
{
    juce::Path p;
    p.addRoundedRectangle (r, radius);
    return p;
}

juce::Path circle (juce::Point<float> centre, float radius)
{
    juce::Path p;
    p.addEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));
    return p;
}

// A shadow cast inwards from the shape's edge, as if the shape were a recess.
void innerShadow (juce::Graphics& g, const juce::Path& shape, juce::Colour colour, int radius, juce::Point<int> offset)
{
    // The clip confines the shadow to the inside of the shape; without it the frame built below
    // would also darken the surroundings. Given a light colour, the same method yields an inner
    // glow or a highlight along the edge.
    juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (shape);
    juce::Path inverse;
    // The frame reaches far beyond the shape so that the blur of its own outer border stays out of
    // sight. For a radius of 22 the margin is 96 pixels.
    inverse.addRectangle (shape.getBounds().expanded ((float) radius * 4.0f + 8.0f));
    inverse.addPath (shape);
    // Even-odd filling makes the shape a hole in the rectangle whichever way its outline runs. The
    // shadow of this holed frame is what falls inwards over the edge.
    inverse.setUsingNonZeroWinding (false);
    juce::DropShadow (colour, radius, offset).drawForPath (g, inverse);
}

void dropShadow (juce::Graphics& g, const juce::Path& shape, juce::Colour colour, int radius, juce::Point<int> offset)
{
    // Draws the shadow alone, not the shape. Callers do this before filling the shape, since a
    // shadow drawn later would lie on top of the fill.
    juce::DropShadow (colour, radius, offset).drawForPath (g, shape);
}

// An edge that catches light at the top and falls into shadow at the bottom.
void bevelStroke (juce::Graphics& g, const juce::Path& shape, float thickness, juce::Colour top, juce::Colour bottom)
{
    // The stroke is centred on the outline, so half its thickness falls outside; painters inset
    // their shapes to keep that half within the image. Light at the top makes a shape look raised,
    // and swapping the two colours, as paintWell does, makes it look sunken.
    const auto b = shape.getBounds();
    g.setGradientFill (juce::ColourGradient::vertical (top, b.getY(), bottom, b.getBottom()));
    g.strokePath (shape, juce::PathStrokeType (thickness));
}

// Text as one filled outline, fitted into the area and centred there.
juce::Path textOutline (const juce::Font& font, const juce::String& text, float kerning)
{
    auto f = font;
    // The height is a working size that gives precise outlines; the transform from fitInto later
    // decides the real one. Kerning is a proportion of the height, so the letter spacing scales
    // along. The outline sits on a baseline at y = 0, which means its bounds do not start at the
    // origin.
    f.setHeight (100.0f);
    f.setExtraKerningFactor (kerning);
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (f, text, 0.0f, 0.0f);
    juce::Path p;
    glyphs.createPath (p);
    return p;
}

juce::AffineTransform fitInto (juce::Rectangle<float> source, juce::Rectangle<float> area,
                               int placement = juce::RectanglePlacement::centred)
{
    // Gives a transform that scales the source evenly to fit inside the area, so letters keep
    // their proportions. The source is not changed; the caller applies the result.
    return juce::RectanglePlacement (placement).getTransformToFit (source, area);
}

//==============================================================================
// Surfaces

void paintBackground (juce::Graphics& g, const Fonts&, float w, float h)
{
    // A vertical fall from slate to near black, and a wide faint light above the display so
    // the centre reads brighter than the corners.
    const auto top = toRgb (juce::Colour (0xFF2A3035)), bottom = toRgb (juce::Colour (0xFF15181B));
    juce::Path all;
    all.addRectangle (0.0f, 0.0f, w, h);
    // Pixel centres run from 0.5 to h - 0.5, so y / h needs no limit. The light adds at most 5
    // percent white at its centre and none in the corners: at the top left the distances are 0.91
    // and 0.51 radii, together 1.04, which is already outside the pool.
    fillSurface (g, all, [=] (float x, float y)
                 { return lighten (mix (top, bottom, y / h), 0.05f * pool (x, y, { w * 0.5f, h * 0.38f }, w * 0.55f, h * 0.75f)); });

    // The header band ends where the window's layout puts the header's lower edge.
    const auto headerBottom = h * 0.1616f;
    juce::Path header;
    header.addRectangle (0.0f, 0.0f, w, headerBottom);
    fillVertical (g, header, juce::Colour (0xFF30373C), juce::Colour (0xFF24292D));
    // A shadow 24 pixels deep under the band, fading to nothing, makes the header appear to lie
    // above the rest of the window.
    g.setGradientFill (juce::ColourGradient::vertical (shade (0.35f), headerBottom, shade (0.0f), headerBottom + 24.0f));
    g.fillRect (0.0f, headerBottom, w, 24.0f);
    // The dark line takes the last 3 pixels of the band and the light line the 2 above them. Both
    // are measured upwards from headerBottom, so they move with the band and do not cover the
    // shadow below it.
    g.setColour (shade (0.55f));
    g.fillRect (0.0f, headerBottom - 3.0f, w, 3.0f);
    g.setColour (light (0.05f));
    g.fillRect (0.0f, headerBottom - 5.0f, w, 2.0f);
    g.setColour (light (0.06f));
    g.fillRect (0.0f, 0.0f, w, 2.0f);
}

void paintPanel (juce::Graphics& g, float w, float h, float radius, juce::Colour top, juce::Colour bottom)
{
    // The border grows with the corner radius but is at least one pixel: a radius of 20 gives 1.6,
    // and 10 gives 0.8, raised to 1. The shape is inset by half of it, so the stroke ends exactly
    // at the image's border.
    const auto edge = juce::jmax (1.0f, radius * 0.08f);
    const auto shape = roundedRect ({ edge * 0.5f, edge * 0.5f, w - edge, h - edge }, radius);
    fillVertical (g, shape, top, bottom);
    // A faint light inside the upper edge. Its size follows the radius in whole pixels: 20 gives a
    // blur of 8 moved down by 3, and 10 gives 4 moved down by 1.
    innerShadow (g, shape, light (0.05f), (int) juce::jmax (2.0f, radius * 0.4f), { 0, (int) juce::jmax (1.0f, radius * 0.15f) });
    bevelStroke (g, shape, edge, light (0.10f), shade (0.45f));
}

void paintFaderPanel (juce::Graphics& g, const Fonts&, float w, float h)
{
    paintPanel (g, w, h, 20.0f, palette::panelTop, palette::panelBottom);

    // A hairline under the title and a recessed window for the value readout at the foot.
    g.setColour (shade (0.35f));
    // A dark line with a light one directly below reads as an engraved groove. At a height of 897
    // it lies about 59 pixels from the top.
    g.fillRect (18.0f, h * 0.066f, w - 36.0f, 2.0f);
    g.setColour (light (0.05f));
    g.fillRect (18.0f, h * 0.066f + 2.0f, w - 36.0f, 2.0f);

    // Placed by fractions of the height: at 897 pixels it runs from about 831.5 to 883.5, which
    // leaves some 13 pixels of panel below it.
    const auto readout = roundedRect ({ 22.0f, h * 0.927f, w - 44.0f, h * 0.058f }, 10.0f);
    fillVertical (g, readout, palette::well, palette::wellLight);
    innerShadow (g, readout, shade (0.8f), 6, { 0, 2 });
    bevelStroke (g, readout, 1.5f, shade (0.5f), light (0.08f));
}

void paintWell (juce::Graphics& g, juce::Rectangle<float> area, float radius, int shadowRadius)
{
    const auto shape = roundedRect (area, radius);
    fillVertical (g, shape, palette::well, palette::wellLight);
    // The shadow moves down by a third of its radius in whole pixels, but at least by one. A
    // radius of 6 gives 2; a radius of 2 would give 0 and lose the impression of light from above,
    // hence the minimum.
    innerShadow (g, shape, shade (0.85f), shadowRadius, { 0, juce::jmax (1, shadowRadius / 3) });
    bevelStroke (g, shape, 1.0f, shade (0.6f), light (0.09f));
}

void paintMeterTrack (juce::Graphics& g, const Fonts&, float w, float h)
{
    paintWell (g, { 0.5f, 0.5f, w - 1.0f, h - 1.0f }, 7.0f, 6);

    // Faint rungs give the empty track the feel of a segmented meter.
    for (auto y = 10.0f; y < h - 6.0f; y += 8.0f)
    {
        // Rungs stand 8 pixels apart, starting at 10 and ending before h - 6. In the 736 pixel
        // track that makes 90 of them, the last at 722, and the 5 pixel margins keep them clear of
        // the well's side edges.
        g.setColour (light (0.022f));
        g.fillRect (5.0f, y, w - 10.0f, 1.0f);
    }
}

void paintReadoutPlate (juce::Graphics& g, const Fonts&, float w, float h)
{
    const auto shape = roundedRect ({ 0.5f, 0.5f, w - 1.0f, h - 1.0f }, 3.0f);
    fillVertical (g, shape, juce::Colour (0xFF3C4348), juce::Colour (0xFF31373C));
    bevelStroke (g, shape, 1.0f, light (0.10f), shade (0.45f));
}

// The grey knob disc: lit from above, its rim shaded from below so it sits proud of its base.
void paintDisc (juce::Graphics& g, juce::Point<float> centre, float radius, int dropRadius, int innerRadius)
{
    const auto disc = circle (centre, radius);
    // The steps build up from the bottom: shadow, body, sheen, rim shading, edge. The shadow has
    // to come first, or it would darken the disc itself.
    dropShadow (g, disc, shade (0.75f), dropRadius, { 0, dropRadius / 2 });
    fillVertical (g, disc, palette::discTop, palette::discBottom);

    // A radial glow centred 0.7 radii above the middle. It reaches zero 1.1 radii further down and
    // ends in transparent white, so it fades out without a visible border.
    juce::ColourGradient sheen (light (0.12f), centre.x, centre.y - radius * 0.7f, light (0.0f), centre.x, centre.y + radius * 0.4f, true);
    g.setGradientFill (sheen);
    g.fillPath (disc);

    // The negative offset shifts the shadow up, which thickens it along the lower rim, away from
    // the light.
    innerShadow (g, disc, shade (0.45f), innerRadius, { 0, -2 });
    bevelStroke (g, disc, 1.5f, light (0.25f), shade (0.4f));
}

void paintKnobBody (juce::Graphics& g, const Fonts&, float w, float h)
{
    const juce::Point<float> centre { w * 0.5f, h * 0.5f };
    // In the 161 pixel image the ring has a radius of about 66 and the disc about 56. The band of
    // roughly 10 pixels between them is the collar that carries the ticks.
    const auto ringRadius = w * 0.41f;
    const auto discRadius = w * 0.35f;

    dropShadow (g, circle (centre, ringRadius), shade (0.75f), 14, { 0, 5 });

    const auto ring = circle (centre, ringRadius);
    fillVertical (g, ring, juce::Colour (0xFF141719), juce::Colour (0xFF262A2E));
    bevelStroke (g, ring, 1.5f, shade (0.6f), light (0.10f));

    // Fine ticks around the ring, like a machined collar.
    for (auto i = 0; i < 48; ++i)
    {
        // 48 steps of 7.5 degrees. Each tick keeps 3.5 pixels from the disc and 3 from the ring's
        // edge, which leaves it about 3 pixels long here. The ticks are drawn before the disc so
        // that the disc's shadow falls over them.
        const auto angle = juce::MathConstants<float>::twoPi * (float) i / 48.0f;
        const auto inner = centre.getPointOnCircumference (discRadius + 3.5f, angle);
        const auto outer = centre.getPointOnCircumference (ringRadius - 3.0f, angle);
        g.setColour (light (0.035f));
        g.drawLine ({ inner, outer }, 1.0f);
    }

    paintDisc (g, centre, discRadius, 7, 6);
}

void paintAutoKnobBase (juce::Graphics& g, const Fonts&, float w, float h)
{
    const juce::Point<float> centre { w * 0.5f, h * 0.5f };
    const auto grooveRadius = w * 0.44f;
    const auto discRadius = w * 0.33f;

    // The open ring: a groove over the knob's travel, open at the bottom.
    const auto start = juce::degreesToRadians (-148.0f);
    // Angles count clockwise from the top, so the arc spans 296 degrees and leaves a gap of 64
    // centred at the bottom.
    const auto end = juce::degreesToRadians (148.0f);
    juce::Path groove;
    groove.addCentredArc (centre.x, centre.y, grooveRadius, grooveRadius, 0.0f, start, end, true);
    juce::Path grooveShape;
    // Turns the arc's centre line into a closed outline 6 pixels wide. The fill and the inner
    // shadow need an area to work on; a bare line has none.
    juce::PathStrokeType (6.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (grooveShape, groove);
    fillVertical (g, grooveShape, palette::well, juce::Colour (0xFF1E2226));
    innerShadow (g, grooveShape, shade (0.8f), 2, { 0, 1 });

    // A small dot marks each end of the travel. The points are taken at the groove's own radius
    // and angles, so they follow if the arc is changed.
    for (const auto angle : { start, end })
    {
        g.setColour (palette::text.withAlpha (0.45f));
        g.fillPath (circle (centre.getPointOnCircumference (grooveRadius, angle), 1.6f), juce::AffineTransform());
    }

    paintDisc (g, centre, discRadius, 10, 5);
}

void paintKnobTick (juce::Graphics& g, float w, float h, juce::Colour colour, float glowAlpha)
{
    // An upright mark in the upper part of an otherwise transparent image. At 32 by 32 pixels it
    // runs from about y = 3.5 to 10.9 on the vertical centre line and is almost 3 wide.
    const juce::Line<float> tick { w * 0.5f, h * 0.11f, w * 0.5f, h * 0.34f };
    juce::Path p;
    p.startNewSubPath (tick.getStart());
    p.lineTo (tick.getEnd());
    juce::Path stroke;
    juce::PathStrokeType (w * 0.09f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (stroke, p);
    // With no offset, a shadow in the mark's own colour becomes an even glow around it. An alpha
    // of 0, as the inactive variant passes, leaves the mark without one.
    dropShadow (g, stroke, colour.withAlpha (glowAlpha), 2, {});
    g.setColour (colour);
    g.fillPath (stroke);
}

void paintMixFrame (juce::Graphics& g, const Fonts&, float w, float h)
{
    paintPanel (g, w, h, 24.0f, juce::Colour (0xFF2A3035), juce::Colour (0xFF1D2124));

    // Dividers between the knob columns of the mixing row.
    for (const auto x : { 139.5f, 272.5f, 405.5f, 533.0f })
    {
        // The column positions are given for a row 655 units wide and scaled to the image: at 1311
        // pixels, 139.5 becomes 279.2 and is rounded to 279. Whole numbers keep the 2 pixel bars
        // sharp instead of smearing them over three columns.
        const auto px = std::round (w * x / 655.0f);
        g.setGradientFill (juce::ColourGradient::vertical (shade (0.0f), h * 0.12f, shade (0.0f), h * 0.88f));
        auto gradient = juce::ColourGradient::vertical (shade (0.0f), h * 0.12f, shade (0.0f), h * 0.88f);
        // The extra stop halfway makes the line strongest in the middle, while both ends fade to
        // nothing at 12 and 88 percent of the height.
        gradient.addColour (0.5, shade (0.45f));
        g.setGradientFill (gradient);
        g.fillRect (px - 1.0f, h * 0.12f, 2.0f, h * 0.76f);
        auto highlight = juce::ColourGradient::vertical (light (0.0f), h * 0.12f, light (0.0f), h * 0.88f);
        highlight.addColour (0.5, light (0.06f));
        g.setGradientFill (highlight);
        // The light bar starts where the dark one ends, so the pair looks like a groove lit from
        // one side.
        g.fillRect (px + 1.0f, h * 0.12f, 2.0f, h * 0.76f);
    }
}

void paintCornerPlate (juce::Graphics& g, const Fonts&, float w, float h)
{
    paintPanel (g, w, h, 10.0f, juce::Colour (0xFF394046), juce::Colour (0xFF2A3035));
}

void paintDisplayPanel (juce::Graphics& g, const Fonts&, float w, float h)
{
    const auto shape = roundedRect ({ 1.0f, 1.0f, w - 2.0f, h - 2.0f }, 16.0f);
    const auto top = toRgb (juce::Colour (0xFF1F2327)), bottom = toRgb (juce::Colour (0xFF171A1D));
    // Same construction as the window's background, with a weaker light of at most 3 percent, so
    // the display keeps a hint of depth without standing out from its surroundings.
    fillSurface (g, shape, [=] (float x, float y)
                 { return lighten (mix (top, bottom, y / h), 0.03f * pool (x, y, { w * 0.5f, h * 0.42f }, w * 0.6f, h * 0.9f)); });
    innerShadow (g, shape, shade (0.75f), 22, { 0, 6 });
    bevelStroke (g, shape, 2.0f, shade (0.6f), light (0.08f));
}

void paintForceTrack (juce::Graphics& g, const Fonts&, float w, float h)
{
    // A corner radius of half the inner width rounds the ends into semicircles: at 11 pixels wide
    // the well is 10 across and the radius 5. The switch rail does the same with its height.
    paintWell (g, { 0.5f, 0.5f, w - 1.0f, h - 1.0f }, (w - 1.0f) * 0.5f, 3);
}

void paintSwitchRail (juce::Graphics& g, const Fonts&, float w, float h)
{
    paintWell (g, { 0.5f, 0.5f, w - 1.0f, h - 1.0f }, (h - 1.0f) * 0.5f, 2);
}

void paintSwitchHandle (juce::Graphics& g, const Fonts&, float w, float h)
{
    const auto shape = roundedRect ({ 0.5f, 0.5f, w - 1.0f, h - 1.0f }, 3.0f);
    fillVertical (g, shape, palette::handleTop, palette::handleBottom);
    g.setColour (shade (0.55f));
    g.strokePath (shape, juce::PathStrokeType (1.0f));
    for (const auto x : { w * 0.5f - 3.0f, w * 0.5f, w * 0.5f + 3.0f })
    {
        g.setColour (shade (0.3f));
        // Three grip lines, 3 pixels apart around the middle. For a 17 pixel handle x is 5.5, 8.5
        // and 11.5, and taking off half a pixel puts each line on a whole column. An even width
        // would blur them over two.
        g.fillRect (x - 0.5f, h * 0.28f, 1.0f, h * 0.44f);
    }
}

// A small toggle plate; lit, it gets a lighter face and a light border.
void paintTogglePlate (juce::Graphics& g, float w, float h, bool lit)
{
    // The radius is limited by the height so that the flattest plates keep straight sides: 15
    // pixels high gives 4, and 13 gives 3.9.
    const auto shape = roundedRect ({ 0.5f, 0.5f, w - 1.0f, h - 1.0f }, juce::jmin (4.0f, h * 0.3f));
    if (lit)
    {
        fillVertical (g, shape, juce::Colour (0xFF3D454B), juce::Colour (0xFF2F363B));
        // A light colour without offset glows evenly along the whole edge. The unlit plate instead
        // gets a dark shadow moved down, which makes it look recessed.
        innerShadow (g, shape, palette::text.withAlpha (0.35f), 3, {});
        g.setColour (palette::text.withAlpha (0.95f));
        g.strokePath (shape, juce::PathStrokeType (1.0f));
    }
    else
    {
        fillVertical (g, shape, juce::Colour (0xFF262B2F), juce::Colour (0xFF1C2023));
        innerShadow (g, shape, shade (0.6f), 2, { 0, 1 });
        g.setColour (juce::Colour (0xFF485157));
        g.strokePath (shape, juce::PathStrokeType (1.0f));
    }
}

void paintSideChain (juce::Graphics& g, const Fonts& fonts, float w, float h, bool lit)
{
    paintTogglePlate (g, w, h, lit);
    const auto letters = textOutline (fonts.bold, "SC", 0.02f);
    // The letters have to fit into 60 by 40 percent of the plate, which is 9 by 6 pixels on a 15
    // pixel square. They keep their proportions, so the tighter of the two sides decides the size.
    const auto fit = fitInto (letters.getBounds(), { w * 0.2f, h * 0.3f, w * 0.6f, h * 0.4f });
    g.setColour (lit ? palette::textBright : palette::text.withAlpha (0.45f));
    g.fillPath (letters, fit);
}

void paintEye (juce::Graphics& g, float w, float h, bool open)
{
    const auto colour = open ? palette::textBright : palette::text.withAlpha (0.6f);
    const juce::PathStrokeType stroke (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    const auto cx = w * 0.5f;
    g.setColour (colour);

    if (open)
    {
        const auto cy = h * 0.5f;
        juce::Path lids;
        lids.startNewSubPath (2.0f, cy);
        // A quadratic curve gets only halfway to its control point. The control sits 0.62 h from
        // the middle, so each lid peaks at 0.31 h: about 4.7 pixels in an image 15 high, although
        // the control point itself lies outside it.
        lids.quadraticTo (cx, cy - h * 0.62f, w - 2.0f, cy);
        lids.quadraticTo (cx, cy + h * 0.62f, 2.0f, cy);
        lids.closeSubPath();
        g.strokePath (lids, stroke);
        // Iris, pupil and glint are drawn in that order, each smaller one on top of the one
        // before.
        g.fillPath (circle ({ cx, cy }, h * 0.24f));
        g.setColour (palette::well);
        g.fillPath (circle ({ cx, cy }, h * 0.09f));
        g.setColour (light (0.7f));
        g.fillPath (circle ({ cx + h * 0.09f, cy - h * 0.09f }, h * 0.045f));
        return;
    }

    const auto lidY = h * 0.3f;
    juce::Path lid;
    lid.startNewSubPath (2.0f, lidY);
    // The closed lid sags downwards by 0.31 h, from 3.9 to about 7.9 in an image 13 pixels high,
    // which leaves room for the lashes below.
    lid.quadraticTo (cx, lidY + h * 0.62f, w - 2.0f, lidY);
    g.strokePath (lid, stroke);

    for (const auto t : { 0.2f, 0.4f, 0.6f, 0.8f })
    {
        // Points on the lid's curve, lashes hanging off it.
        const auto x = (1.0f - t) * (1.0f - t) * 2.0f + 2.0f * (1.0f - t) * t * cx + t * t * (w - 2.0f);
        // x and y evaluate the curve drawn above at t, so 2, cx, w - 2 and the factor 0.62 must
        // match that path or the lashes come off the lid. For w = 26, h = 13 and t = 0.4 the point
        // is (10.8, 7.8).
        const auto y = (1.0f - t) * (1.0f - t) * lidY + 2.0f * (1.0f - t) * t * (lidY + h * 0.62f) + t * t * lidY;
        // Lashes left of the middle lean left and those on the right lean right: -0.9 pixels at t
        // = 0.2 and +0.9 at 0.8.
        const auto lean = (t - 0.5f) * 3.0f;
        g.drawLine ({ x, y, x + lean, y + h * 0.3f }, 1.3f);
    }
}

// A button plate with a bordered, softly lit face; held down it sinks and dims.
void paintButtonPlate (juce::Graphics& g, float w, float h, juce::Colour border, bool sunk)
{
    const auto shape = roundedRect ({ 1.0f, 1.0f, w - 2.0f, h - 2.0f }, 7.0f);
    if (sunk)
    {
        // Sunk, the gradient runs from dark to lighter and the inner edge is shadowed; raised,
        // both are the other way round. The border comes from the caller and is independent of
        // this, so a plate can also be highlighted by its border alone.
        fillVertical (g, shape, juce::Colour (0xFF1E2225), juce::Colour (0xFF23282C));
        innerShadow (g, shape, shade (0.7f), 5, { 0, 2 });
    }
    else
    {
        fillVertical (g, shape, juce::Colour (0xFF353C42), juce::Colour (0xFF272C31));
        innerShadow (g, shape, light (0.07f), 3, { 0, 1 });
    }
    g.setColour (border);
    g.strokePath (shape, juce::PathStrokeType (1.5f));
}

void paintArrow (juce::Graphics& g, float w, float h, bool pointsRight, bool held)
{
    juce::Path triangle;
    // Built pointing right; the left arrow is its mirror image about the middle of the canvas,
    // which keeps the two exactly symmetrical.
    triangle.addTriangle (w * 0.30f, h * 0.20f, w * 0.30f, h * 0.80f, w * 0.80f, h * 0.5f);
    if (! pointsRight)
        triangle.applyTransform (juce::AffineTransform::scale (-1.0f, 1.0f, w * 0.5f, h * 0.5f));
    triangle = triangle.createPathWithRoundedCorners (1.5f);

    // The inside is filled at a quarter of the strength: 0.25 at rest, and 0.45 * 0.25 = 0.11
    // while held. The outline drawn over it carries the shape.
    g.setColour ((held ? palette::text.withAlpha (0.45f) : palette::text).withMultipliedAlpha (0.25f));
    g.fillPath (triangle);
    g.setColour (held ? palette::text.withAlpha (0.45f) : palette::textBright);
    g.strokePath (triangle, juce::PathStrokeType (1.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void paintPresetField (juce::Graphics& g, const Fonts&, float w, float h)
{
    paintWell (g, { 1.0f, 1.0f, w - 2.0f, h - 2.0f }, 8.0f, 5);
}

void paintPopup (juce::Graphics& g, const Fonts&, float w, float h)
{
    const auto shape = roundedRect ({ 1.5f, 1.5f, w - 3.0f, h - 3.0f }, 18.0f);
    fillVertical (g, shape, juce::Colour (0xFF333A40), juce::Colour (0xFF1C2023));
    innerShadow (g, shape, light (0.06f), 8, { 0, 3 });
    bevelStroke (g, shape, 2.5f, juce::Colour (0xFF5A656C), juce::Colour (0xFF2A3035));
}

//==============================================================================
// Lettering and icons

void paintMakerLogo (juce::Graphics& g, const Fonts& fonts, float w, float h)
{
    const auto maker = textOutline (fonts.semiBold, "VANTREL", 0.22f);
    auto studio = textOutline (fonts.semiBold, "STUDIO", 0.22f);
    // Measured in the units of the 100 high outlines, not in pixels; it shrinks together with the
    // letters when both words are fitted.
    const auto gap = 38.0f;
    // Moves the second word until its left edge is one gap right of the first word's right edge.
    // Its own x is subtracted because an outline need not start at 0. Both words share a baseline,
    // so there is no vertical shift.
    studio.applyTransform (juce::AffineTransform::translation (maker.getBounds().getRight() + gap - studio.getBounds().getX(), 0.0f));

    juce::Path both (maker);
    both.addPath (studio);
    // The transform is worked out for both words together and applied to each. Fitting them
    // separately would give them different sizes and lose the gap, but they need separate fills
    // for their two colours.
    const auto fit = fitInto (both.getBounds(), { 1.0f, 1.0f, w - 2.0f, h - 2.0f });

    g.setColour (palette::textBright);
    g.fillPath (maker, fit);
    g.setColour (palette::text.withAlpha (0.8f));
    g.fillPath (studio, fit);
}

void paintProductLogo (juce::Graphics& g, const Fonts& fonts, float w, float h)
{
    const auto letters = textOutline (fonts.bold, "DUSKHARROW", 0.28f);
    // Leaves one pixel free at the top and two at the bottom, where the shadow falls.
    const auto fit = fitInto (letters.getBounds(), { 1.0f, 1.0f, w - 2.0f, h - 3.0f });
    auto shape = letters;
    // The path itself is moved to its final place, because the shadow and the vertical gradient
    // both work from its bounds and have to see image pixels.
    shape.applyTransform (fit);

    dropShadow (g, shape, shade (0.6f), 2, { 0, 1 });
    fillVertical (g, shape, juce::Colour (0xFFE2EAEC), palette::text);
}

void paintMountainMark (juce::Graphics& g, const Fonts&, float w, float h)
{
    // The header crops the mark's upper third and sets the product name over its foot,
    // so the peaks sit in the middle band.
    const auto sx = w / 195.0f;
    const auto sy = h / 95.0f;
    // All points below are given on a grid of 195 by 95, which equals the image's present size, so
    // both scales are 1. Another size stretches the drawing to fit.
    const auto pt = [sx, sy] (float x, float y) { return juce::Point<float> (x * sx, y * sy); };

    juce::Path back;
    back.startNewSubPath (pt (40, 74));
    back.lineTo (pt (72, 50));
    back.lineTo (pt (86, 58));
    back.lineTo (pt (118, 36));
    back.lineTo (pt (150, 60));
    back.lineTo (pt (164, 52));
    back.lineTo (pt (190, 72));

    juce::Path front;
    front.startNewSubPath (pt (6, 76));
    front.lineTo (pt (38, 54));
    front.lineTo (pt (50, 62));
    front.lineTo (pt (88, 34));
    front.lineTo (pt (112, 52));
    front.lineTo (pt (126, 44));
    front.lineTo (pt (170, 76));

    // Snow lines under the two main peaks.
    juce::Path snow;
    snow.startNewSubPath (pt (77, 42));
    snow.lineTo (pt (84, 45));
    snow.lineTo (pt (88, 41));
    snow.lineTo (pt (93, 45));
    snow.lineTo (pt (99, 42));
    // Starts a second, separate line; continuing with lineTo would draw a stroke across from one
    // peak to the other.
    snow.startNewSubPath (pt (109, 43));
    snow.lineTo (pt (114, 46));
    snow.lineTo (pt (118, 42));
    snow.lineTo (pt (123, 46));
    snow.lineTo (pt (128, 43));

    // The fill closes a copy of the ridge along its foot. The ridge itself stays open, so its
    // stroke has no line along the bottom.
    juce::Path fill (front);
    fill.lineTo (pt (170, 78));
    fill.lineTo (pt (6, 78));
    fill.closeSubPath();
    // The tint reaches zero at 78, exactly where the copied shape was closed, so its straight
    // lower edge does not show.
    g.setGradientFill (juce::ColourGradient::vertical (palette::text.withAlpha (0.22f), 34.0f * sy, palette::text.withAlpha (0.0f), 78.0f * sy));
    g.fillPath (fill);

    const juce::PathStrokeType thin (2.0f * sx, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded);
    const juce::PathStrokeType bold (3.2f * sx, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded);
    // Drawn from back to front with rising strength, so the front ridge covers the others where
    // they cross.
    g.setColour (palette::text.withAlpha (0.55f));
    g.strokePath (back, thin);
    g.setColour (palette::text.withAlpha (0.8f));
    g.strokePath (snow, thin);
    g.setColour (palette::textBright);
    g.strokePath (front, bold);
}

void paintExpandIcon (juce::Graphics& g, float w, float h, juce::Colour colour)
{
    // The icon is drawn in the largest centred square, with positions as fractions of its side.
    // The two states differ by a pixel in width: 94 by 92 gives a side of 92 and a left margin of
    // 1, and 93 by 92 the same side with a margin of 0.5.
    const auto s = juce::jmin (w, h);
    const auto ox = (w - s) * 0.5f;
    const auto oy = (h - s) * 0.5f;
    const auto pt = [s, ox, oy] (float x, float y) { return juce::Point<float> (ox + x * s, oy + y * s); };

    // An open square: its upper right corner is left out for the arrow.
    juce::Path frame;
    frame.startNewSubPath (pt (0.48f, 0.17f));
    frame.lineTo (pt (0.17f, 0.17f));
    frame.lineTo (pt (0.17f, 0.83f));
    frame.lineTo (pt (0.83f, 0.83f));
    frame.lineTo (pt (0.83f, 0.52f));
    frame = frame.createPathWithRoundedCorners (0.08f * s);

    juce::Path arrow;
    arrow.startNewSubPath (pt (0.42f, 0.58f));
    arrow.lineTo (pt (0.84f, 0.16f));
    arrow.startNewSubPath (pt (0.58f, 0.15f));
    arrow.lineTo (pt (0.85f, 0.15f));
    arrow.lineTo (pt (0.85f, 0.42f));

    const juce::PathStrokeType stroke (0.085f * s, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
    juce::Path outline;
    stroke.createStrokedPath (outline, frame);
    juce::Path arrowOutline;
    stroke.createStrokedPath (arrowOutline, arrow);
    // Frame and arrow become one outline, so they share one shadow and one fill. Drawn one after
    // the other, the arrow's shadow could fall on the finished frame.
    outline.addPath (arrowOutline);

    dropShadow (g, outline, shade (0.5f), 3, { 0, 2 });
    g.setColour (colour);
    g.fillPath (outline);
}

//==============================================================================
std::vector<Artwork> artworks()
{
    using G = juce::Graphics;
    using F = Fonts;
    // One entry per image file: name, size in pixels and painter. Painters with further parameters
    // are wrapped in lambdas that fix the state, so a pair such as normal and "clickon" shares its
    // code. The order is also that of the contact sheet.
    return {
        { "bg_png", 1921, 1081, paintBackground },
        { "vantrel_logo_png", 262, 33, paintMakerLogo },
        { "duskharrow_logo_png", 449, 37, paintProductLogo },
        { "duskharrow_logo_hegy_png", 195, 95, paintMountainMark },
        { "fullwindow_png", 94, 92, [] (G& g, const F&, float w, float h) { paintExpandIcon (g, w, h, palette::textBright); } },
        { "fullwindow_clickon_png", 93, 92, [] (G& g, const F&, float w, float h) { paintExpandIcon (g, w, h, palette::text.withAlpha (0.5f)); } },
        { "in_out_volume_png", 202, 897, paintFaderPanel },
        { "in_out_bar_png", 49, 736, paintMeterTrack },
        { "ertekjelzo_png", 28, 13, paintReadoutPlate },
        { "knob_base_png", 161, 161, paintKnobBody },
        { "auto_knob_base_png", 123, 123, paintAutoKnobBase },
        { "mix_frame_png", 1311, 277, paintMixFrame },
        { "bal_jobb_sarok_bg_png", 109, 137, paintCornerPlate },
        { "display_no_shadow_png", 1310, 586, paintDisplayPanel },
        { "force_bar_png", 11, 144, paintForceTrack },
        { "switch_rail_png", 46, 9, paintSwitchRail },
        { "switch_handle_png", 17, 10, paintSwitchHandle },
        { "auto_button_png", 35, 15, [] (G& g, const F&, float w, float h) { paintTogglePlate (g, w, h, false); } },
        { "auto_button_clickon_png", 35, 15, [] (G& g, const F&, float w, float h) { paintTogglePlate (g, w, h, true); } },
        { "automakeup_png", 44, 13, [] (G& g, const F&, float w, float h) { paintTogglePlate (g, w, h, false); } },
        { "automakeup_clickon_png", 44, 13, [] (G& g, const F&, float w, float h) { paintTogglePlate (g, w, h, true); } },
        { "sc_png", 15, 15, [] (G& g, const F& f, float w, float h) { paintSideChain (g, f, w, h, false); } },
        { "sc_clickon_png", 15, 15, [] (G& g, const F& f, float w, float h) { paintSideChain (g, f, w, h, true); } },
        { "eye_closed_png", 26, 13, [] (G& g, const F&, float w, float h) { paintEye (g, w, h, false); } },
        { "eye_open_png", 26, 15, [] (G& g, const F&, float w, float h) { paintEye (g, w, h, true); } },
        { "open_save_png", 114, 40, [] (G& g, const F&, float w, float h) { paintButtonPlate (g, w, h, palette::text.withAlpha (0.6f), false); } },
        { "open_save_clickon_png", 114, 40, [] (G& g, const F&, float w, float h) { paintButtonPlate (g, w, h, palette::text.withAlpha (0.3f), true); } },
        { "arrow_left_png", 18, 18, [] (G& g, const F&, float w, float h) { paintArrow (g, w, h, false, false); } },
        { "arrow_left_clickon_png", 18, 18, [] (G& g, const F&, float w, float h) { paintArrow (g, w, h, false, true); } },
        { "arrow_right_png", 18, 18, [] (G& g, const F&, float w, float h) { paintArrow (g, w, h, true, false); } },
        { "arrow_right_clickon_png", 18, 18, [] (G& g, const F&, float w, float h) { paintArrow (g, w, h, true, true); } },
        { "preset_field_png", 288, 42, paintPresetField },
        { "popup_bg_png", 721, 380, paintPopup },
        { "popup_button_png", 114, 41, [] (G& g, const F&, float w, float h) { paintButtonPlate (g, w, h, palette::text.withAlpha (0.3f), false); } },
        { "popup_button_clickon_png", 114, 41, [] (G& g, const F&, float w, float h) { paintButtonPlate (g, w, h, palette::textBright, false); } },
        { "knobs_top_png", 32, 32, [] (G& g, const F&, float w, float h) { paintKnobTick (g, w, h, palette::textBright, 0.5f); } },
        { "knobs_top_inactive_png", 32, 32, [] (G& g, const F&, float w, float h) { paintKnobTick (g, w, h, palette::text.withAlpha (0.4f), 0.0f); } },
    };
}

//==============================================================================
juce::Image render (const Artwork& artwork, const Fonts& fonts)
{
    // Cleared to transparent, because painters add to what is there and leave corners and margins
    // untouched.
    juce::Image image (juce::Image::ARGB, artwork.width, artwork.height, true, juce::SoftwareImageType());
    {
        // The block ends the drawing context before the image is handed on.
        juce::Graphics g (image);
        artwork.paint (g, fonts, (float) artwork.width, (float) artwork.height);
    }
    return image;
}

bool writePng (const juce::Image& image, const juce::File& file)
{
    // Encoded in memory first, so a failed encoding leaves an existing file as it was and the
    // result can be compared with it.
    juce::MemoryOutputStream bytes;
    if (! juce::PNGImageFormat().writeImageToStream (image, bytes))
        return false;
    // Leave an unchanged file alone so that its timestamp does not force a re-embed.
    if (file.existsAsFile() && file.getSize() == (juce::int64) bytes.getDataSize())
    {
        // The contents are read only when the sizes agree, which rules out most changed files
        // cheaply. A file that cannot be read counts as different and is written again.
        juce::MemoryBlock existing;
        if (file.loadFileAsData (existing) && existing == bytes.getMemoryBlock())
            return true;
    }
    // Goes through a temporary file that then takes the target's place, so an interrupted write
    // does not leave half a PNG under the final name.
    return file.replaceWithData (bytes.getData(), bytes.getDataSize());
}

// Every image on mid-grey with its name, for a reviewer's eye; small images are enlarged.
juce::Image contactSheet (const std::vector<std::pair<const Artwork*, juce::Image>>& images, const Fonts& fonts)
{
    constexpr int columns = 6, cellW = 320, cellH = 260, imageArea = 220, margin = 16;
    // Rounds up, so a part-filled last row gets its space: 37 images in 6 columns give (37 + 5) /
    // 6 = 7 rows.
    const auto rows = ((int) images.size() + columns - 1) / columns;
    juce::Image sheet (juce::Image::ARGB, columns * cellW + margin * 2, rows * cellH + margin * 2, true, juce::SoftwareImageType());
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xFF808080));

    auto label = fonts.semiBold;
    label.setHeight (15.0f);
    g.setFont (label);

    for (size_t i = 0; i < images.size(); ++i)
    {
        const auto& [artwork, image] = images[i];
        // Images fill the sheet row by row. Image 7, for example, goes to column 1 of row 1,
        // counted from 0. Taking 8 pixels off each side leaves 304 by 244 per cell.
        const auto cell = juce::Rectangle<int> (margin + (int) (i % columns) * cellW, margin + (int) (i / columns) * cellH, cellW, cellH).reduced (8);
        const auto area = cell.withHeight (imageArea - 16).toFloat();
        // The largest scale that fits both ways, but at most 8. A 28 by 13 image could grow by
        // 10.9 and is held at 8, while the 1921 pixel background shrinks to about 0.16.
        const auto scale = juce::jmin (area.getWidth() / (float) image.getWidth(), area.getHeight() / (float) image.getHeight(), 8.0f);
        const auto target = juce::Rectangle<float> ((float) image.getWidth() * scale, (float) image.getHeight() * scale).withCentre (area.getCentre());

        g.setColour (juce::Colour (0xFF747474));
        // The outline shows where an image ends, which its transparent margins would otherwise
        // hide. It is drawn one pixel outside so that it covers none of the image.
        g.drawRect (target.expanded (1.0f), 1.0f);
        // Enlarged images keep hard pixel edges, so single pixels can be judged; reduced ones are
        // smoothed, or fine lines would drop out.
        g.setImageResamplingQuality (scale > 1.0f ? juce::Graphics::lowResamplingQuality : juce::Graphics::highResamplingQuality);
        g.drawImage (image, target, juce::RectanglePlacement::stretchToFit);

        g.setColour (juce::Colour (0xFF1A1A1A));
        const auto text = juce::String (artwork->name) + "  " + juce::String (artwork->width) + " x " + juce::String (artwork->height);
        // The label starts 212 pixels below the top of the cell and is 20 high. The image area
        // ends at 204 and the cell at 244, so it touches neither.
        g.drawText (text, cell.withTop (cell.getY() + imageArea - 8).withHeight (20), juce::Justification::centred, false);
    }
    return sheet;
}

// Whether the data starts like a TrueType or OpenType font. The framework's FreeType typeface
// dereferences a null face when FreeType rejects the data, so nothing else may reach it; the
// build embeds the same files, so this check also guards the plug-in's own fonts.
bool looksLikeFont (const juce::MemoryBlock& data)
{
    // A font file opens with a 12 byte header. Anything shorter cannot be one, and this test also
    // makes the reads of the first four bytes below valid.
    if (data.getSize() < 12)
        return false;
    const auto tag = juce::String::fromUTF8 (static_cast<const char*> (data.getData()), 4);
    const auto* bytes = static_cast<const juce::uint8*> (data.getData());
    const auto trueTypeVersion = bytes[0] == 0 && bytes[1] == 1 && bytes[2] == 0 && bytes[3] == 0;
    // Accepts the version number 1.0 of TrueType files, "OTTO" for OpenType with CFF outlines, and
    // "true" as used on Apple systems. Font collections start with "ttcf" and are turned down.
    // Only the opening bytes are looked at, so a damaged font can still pass.
    return trueTypeVersion || tag == "OTTO" || tag == "true";
}

// Null when the file is missing or is not a font.
juce::Typeface::Ptr loadTypeface (const juce::File& file, juce::MemoryBlock& data)
{
    // The signature test has to come before the typeface is created. The data is loaded into the
    // caller's block, which therefore must live as long as the returned typeface.
    if (! file.loadFileAsData (data) || ! looksLikeFont (data))
        return nullptr;
    auto typeface = juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
    // A typeface without a name is treated as a failed load, so the caller has a single null check
    // to make.
    return typeface != nullptr && typeface->getName().isNotEmpty() ? typeface : nullptr;
}

int run (int argc, char* argv[])
{
    // The program name and four arguments. Wrong usage returns 2, a failure while working returns
    // 1 and success 0, so the build can stop on anything but 0.
    if (argc != 5)
    {
        std::cerr << "usage: duskharrow_artwork <output folder> <bold .ttf> <semi-bold .ttf> <contact sheet .png>\n";
        return 2;
    }

    // Relative paths count from the current directory, and absolute ones are taken as they are.
    const auto argument = [argv] (int i) { return juce::File::getCurrentWorkingDirectory().getChildFile (argv[i]); };
    // The font data must outlive the typefaces made from it.
    juce::MemoryBlock boldData, semiBoldData;
    const auto bold = loadTypeface (argument (2), boldData);
    const auto semiBold = loadTypeface (argument (3), semiBoldData);
    if (bold == nullptr || semiBold == nullptr)
    {
        std::cerr << "duskharrow_artwork: cannot load the fonts " << argv[2] << " and " << argv[3] << "\n";
        return 1;
    }
    const Fonts fonts { juce::Font (bold), juce::Font (semiBold) };

    const auto outputFolder = argument (1);
    // Also succeeds when the folder already exists, so repeated builds pass here.
    if (! outputFolder.createDirectory())
    {
        std::cerr << "duskharrow_artwork: cannot create " << outputFolder.getFullPathName() << "\n";
        return 1;
    }

    // Must outlive the list below, which stores pointers to these entries. The vector is const, so
    // its elements cannot move while the pointers are in use.
    const auto all = artworks();
    std::vector<std::pair<const Artwork*, juce::Image>> images;
    for (const auto& artwork : all)
    {
        auto image = render (artwork, fonts);
        const auto file = outputFolder.getChildFile (juce::String (artwork.name).replace ("_png", ".png"));
        if (! writePng (image, file))
        {
            std::cerr << "duskharrow_artwork: cannot write " << file.getFullPathName() << "\n";
            // The first failure ends the run. Images written before it stay on disk, and the next
            // run leaves them alone if they are unchanged.
            return 1;
        }
        images.emplace_back (&artwork, std::move (image));
    }

    const auto sheetFile = argument (4);
    // The sheet comes last because it needs all the rendered images. It is written like the
    // others, so an unchanged sheet keeps its timestamp, and failing to write it fails the run.
    if (! writePng (contactSheet (images, fonts), sheetFile))
    {
        std::cerr << "duskharrow_artwork: cannot write " << sheetFile.getFullPathName() << "\n";
        return 1;
    }
    return 0;
}
} // namespace

// No message manager and no display: the framework's graphics classes work on software images
// without one. Its font and glyph caches are singletons, released here once the work is done.
int main (int argc, char* argv[])
{
    // The work sits in its own function so that its fonts, typefaces and images are destroyed
    // before the framework's singletons are released on the next line. The result is kept until
    // then, on failure as well.
    const auto result = run (argc, argv);
    juce::DeletedAtShutdown::deleteAll();
    return result;
}
