#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cstddef>
#include <optional>

// Typefaces from embedded font data that draw one font height at one size on every platform.
// The framework scales glyphs to a font height by the face's line height, and reads that from
// different tables: the horizontal header on Linux, the Windows metrics of the OS/2 table under
// Windows' font system. For a face whose two differ (Montserrat: 1219 against 1562 units) the
// same height draws about a fifth smaller on Windows. These typefaces take the horizontal
// header's line height, as Linux does, wherever they run.
namespace SameSizeTypeface
{
// Vertical metrics in font units; descents are positive below the baseline.
struct LineMetrics
{
    int headerAscent = 0, headerDescent = 0;   // 'hhea'
    int typoAscent = 0, typoDescent = 0;       // 'OS/2' typographic
    int windowsAscent = 0, windowsDescent = 0; // 'OS/2' Windows
};

// Null when the data is not a TrueType or OpenType font with both tables.
[[nodiscard]] std::optional<LineMetrics> readLineMetrics (const void* data, std::size_t size);

// How many times larger than the reference a glyph of `platform` draws, told apart by the
// ascent the platform reports (a fraction of its line height): 1 where it already measures
// by the horizontal header, or where its line height matches none of the font's own.
[[nodiscard]] float platformScale (const LineMetrics& metrics, float platformAscent);

// `platform`'s glyphs and widths `scale` times larger, about the baseline's origin, with
// `ascent` (a fraction of the line height) as its own.
[[nodiscard]] juce::Typeface::Ptr scaled (juce::Typeface::Ptr platform, float scale, float ascent);

// `platform` drawn at the reference size (returned unchanged when it already is).
[[nodiscard]] juce::Typeface::Ptr wrap (juce::Typeface::Ptr platform, const LineMetrics& metrics);

// The platform's typeface for the data, at the reference size; null when it does not load.
[[nodiscard]] juce::Typeface::Ptr create (const void* data, std::size_t size);
} // namespace SameSizeTypeface
