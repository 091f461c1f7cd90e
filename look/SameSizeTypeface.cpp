/*
 * Reads line heights out of a font's own bytes and, where the platform measures the face by
 * another one, wraps its typeface so that glyphs and widths are multiplied by the ratio. create()
 * loads the platform's typeface and parses the same bytes with readLineMetrics(), and wrap() then
 * asks platformScale() which set of metrics the platform used. A scale of 1 hands the platform's
 * typeface back as it is, and another one goes through scaled() into a ScaledTypeface. Data that
 * cannot be parsed leaves the platform's typeface unwrapped.
 */
#include "look/SameSizeTypeface.h"

#include <cmath>
#include <cstdint>
#include <utility>

namespace
{
// A bounds-checked view of the font data. It copies nothing, so the data must outlive it; a null
// pointer counts as size 0.
class FontBytes
{
public:
    FontBytes (const void* dataToRead, std::size_t sizeToRead)
        : data (static_cast<const std::uint8_t*> (dataToRead)), size (dataToRead != nullptr ? sizeToRead : 0)
    {
    }

    [[nodiscard]] bool has (std::size_t offset, std::size_t length) const noexcept
    {
        // The subtraction cannot wrap once offset <= size holds, whereas offset + length could.
        // With size 100, offset 90 and length 20, the test 20 <= 10 fails.
        return offset <= size && length <= size - offset;
    }

    // Big-endian, as every table is; callers check the range first.
    [[nodiscard]] std::uint32_t unsignedAt (std::size_t offset, int bytes) const noexcept
    {
        std::uint32_t value = 0;
        for (int i = 0; i < bytes; ++i)
            value = (value << 8) | data[offset + (std::size_t) i];
        return value;
    }

    // The cast restores the sign: the bytes FF 38 read as 65336 and become -200.
    [[nodiscard]] int shortAt (std::size_t offset) const noexcept
    {
        return (int) (std::int16_t) unsignedAt (offset, 2);
    }

    // The table's offset, when it is there whole and at least minimumLength long.
    [[nodiscard]] std::optional<std::size_t> findTable (const char* tag, std::size_t minimumLength) const noexcept
    {
        if (! has (0, 12))
            return std::nullopt;

        const auto wanted = (std::uint32_t) ((std::uint8_t) tag[0] << 24 | (std::uint8_t) tag[1] << 16
                                             | (std::uint8_t) tag[2] << 8 | (std::uint8_t) tag[3]);
        const auto numTables = (std::size_t) unsignedAt (4, 2);
        for (std::size_t i = 0; i < numTables; ++i)
        {
            // Table records of 16 bytes follow the 12-byte file header, so the second starts at
            // 28. Within a record the tag is at 0, the table's offset at 8 and its length at 12.
            const auto record = 12 + 16 * i;
            if (! has (record, 16))
                return std::nullopt;
            if (unsignedAt (record, 4) != wanted)
                continue;

            const auto offset = (std::size_t) unsignedAt (record + 8, 4);
            const auto length = (std::size_t) unsignedAt (record + 12, 4);
            // The first record with the tag decides: a table too short or reaching past the data
            // counts as absent, and the search ends.
            if (length < minimumLength || ! has (offset, length))
                return std::nullopt;
            return offset;
        }
        return std::nullopt;
    }

private:
    const std::uint8_t* data;
    std::size_t size;
};

// The platform's glyphs, scaled about the baseline's origin; metrics of the reference.
class ScaledTypeface final : public juce::Typeface
{
public:
    // The base class is initialised first, so the name and style are read before the pointer is
    // moved into the member. The platform typeface must not be null.
    ScaledTypeface (juce::Typeface::Ptr platformToUse, float scaleToUse, float ascentToUse)
        : juce::Typeface (platformToUse->getName(), platformToUse->getStyle()),
          platform (std::move (platformToUse)),
          scale (scaleToUse),
          ascent (ascentToUse)
    {
    }

    float getAscent() const override { return ascent; }
    float getDescent() const override { return 1.0f - ascent; }
    float getHeightToPointsFactor() const override { return platform->getHeightToPointsFactor() * scale; }

    float getStringWidth (const juce::String& text) override { return platform->getStringWidth (text) * scale; }

    void getGlyphPositions (const juce::String& text, juce::Array<int>& glyphs, juce::Array<float>& xOffsets) override
    {
        // The array may already hold the caller's positions; only those added by this call are
        // scaled.
        const auto first = xOffsets.size();
        platform->getGlyphPositions (text, glyphs, xOffsets);
        for (int i = first; i < xOffsets.size(); ++i)
            xOffsets.getReference (i) *= scale;
    }

    bool getOutlineForGlyph (int glyphNumber, juce::Path& path) override
    {
        // A separate path, because the transform applies to a whole path and the caller's may hold
        // other outlines. On failure the caller's path stays untouched.
        juce::Path glyph;
        if (! platform->getOutlineForGlyph (glyphNumber, glyph))
            return false;

        glyph.applyTransform (juce::AffineTransform::scale (scale));
        path.addPath (glyph);
        return true;
    }

    bool isHinted() const override { return platform->isHinted(); }

private:
    const juce::Typeface::Ptr platform;
    const float scale, ascent;
};

// The ascent as a share of the line height, or -1 for a line height of zero or less, which matches
// no ascent between 0 and 1.
float ascentFraction (int ascent, int descent)
{
    return ascent + descent > 0 ? (float) ascent / (float) (ascent + descent) : -1.0f;
}
} // namespace

namespace SameSizeTypeface
{
std::optional<LineMetrics> readLineMetrics (const void* data, std::size_t size)
{
    const FontBytes font (data, size);
    // The minimum lengths reach just past the last field read below: byte 7 of the first table,
    // byte 77 of the second.
    const auto header = font.findTable ("hhea", 8);
    const auto os2 = font.findTable ("OS/2", 78);
    if (! header || ! os2)
        return std::nullopt;

    LineMetrics metrics;
    metrics.headerAscent = font.shortAt (*header + 4);
    // The header and typographic descents are stored negative below the baseline, hence the sign
    // change; the Windows one is stored as a positive number.
    metrics.headerDescent = -font.shortAt (*header + 6);
    metrics.typoAscent = font.shortAt (*os2 + 68);
    metrics.typoDescent = -font.shortAt (*os2 + 70);
    metrics.windowsAscent = (int) font.unsignedAt (*os2 + 74, 2);
    metrics.windowsDescent = (int) font.unsignedAt (*os2 + 76, 2);

    // Where the horizontal header is empty, the typographic metrics stand in, as on Linux.
    if (metrics.headerAscent == 0 && metrics.headerDescent == 0)
    {
        metrics.headerAscent = metrics.typoAscent;
        metrics.headerDescent = metrics.typoDescent;
    }
    // Keeps the reference positive, as platformScale() divides by it.
    if (metrics.headerAscent + metrics.headerDescent <= 0)
        return std::nullopt;
    return metrics;
}

float platformScale (const LineMetrics& metrics, float platformAscent)
{
    constexpr float tolerance = 1.0e-3f;
    const auto reference = metrics.headerAscent + metrics.headerDescent;

    if (std::abs (platformAscent - ascentFraction (metrics.headerAscent, metrics.headerDescent)) < tolerance)
        return 1.0f;

    // With header metrics 900 + 300 and Windows metrics 1100 + 400, a reported ascent of 0.733
    // misses the header's 0.75 and matches 1100 / 1500, so the scale is 1500 / 1200 = 1.25. The
    // first match wins.
    for (const auto& [ascent, descent] : { std::pair { metrics.windowsAscent, metrics.windowsDescent },
                                          std::pair { metrics.typoAscent, metrics.typoDescent } })
        if (std::abs (platformAscent - ascentFraction (ascent, descent)) < tolerance)
            return (float) (ascent + descent) / (float) reference;

    return 1.0f;
}

juce::Typeface::Ptr wrap (juce::Typeface::Ptr platform, const LineMetrics& metrics)
{
    if (platform == nullptr)
        return platform;

    // An exact comparison is enough: platformScale() returns the literal 1 when nothing needs
    // scaling.
    const auto scale = platformScale (metrics, platform->getAscent());
    if (scale == 1.0f)
        return platform;

    // The header's ascent goes along with the scale, so that the baseline agrees with the
    // reference as well as the size.
    return scaled (std::move (platform), scale, ascentFraction (metrics.headerAscent, metrics.headerDescent));
}

juce::Typeface::Ptr scaled (juce::Typeface::Ptr platform, float scale, float ascent)
{
    return platform != nullptr ? new ScaledTypeface (std::move (platform), scale, ascent) : nullptr;
}

juce::Typeface::Ptr create (const void* data, std::size_t size)
{
    if (data == nullptr || size == 0)
        return nullptr;

    auto platform = juce::Typeface::createSystemTypefaceFor (data, size);
    const auto metrics = readLineMetrics (data, size);
    return metrics ? wrap (std::move (platform), *metrics) : platform;
}
} // namespace SameSizeTypeface
