/*
 * Checks that a font drawn through the wrapper comes out the same size whether the platform
 * measures it by its horizontal header or by its Windows metrics. Metrics are read from the raw
 * font bytes, a scale is chosen by comparing the ascent the platform reports with those metrics,
 * and the wrapped typeface applies it. As the tests expect header measuring on the machine they
 * run on, a Windows-measured face is imitated by shrinking the reference typeface. The table of
 * embedded faces supplies the data and the expected numbers.
 */
#include "look/SameSizeTypeface.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The raw bytes of a font together with the metrics that reading them must give. Descents are
// positive amounts, so ascent plus descent is a line height.
struct EmbeddedFace
{
    const char* name;
    const char* data;
    int size;
    SameSizeTypeface::LineMetrics expected;
};

// hhea ascent, descent; OS/2 typographic ascent, descent; OS/2 Windows ascent, descent.
const EmbeddedFace embeddedFaces[] = {
    { "Montserrat SemiBold", BinaryData::MontserratSemiBold_ttf, BinaryData::MontserratSemiBold_ttfSize,
      { 968, 251, 968, 251, 1109, 453 } },
    { "Open Sans Bold", BinaryData::droidsans_bold_ttf, BinaryData::droidsans_bold_ttfSize,
      { 2189, 600, 1567, 492, 2189, 600 } },
};

// The ascent as a fraction of the line height, the form in which a typeface reports it: 1109 /
// (1109 + 453) = 0.71 for Montserrat.
float windowsAscent (const SameSizeTypeface::LineMetrics& m)
{
    return (float) m.windowsAscent / (float) (m.windowsAscent + m.windowsDescent);
}

// How much smaller a face is drawn when its Windows line height, not its header height, is fitted
// to the font height: 1219 / 1562 = 0.78 for Montserrat, and 2789 / 2789 = 1 for Open Sans.
float headerHeightOverWindowsHeight (const SameSizeTypeface::LineMetrics& m)
{
    return (float) (m.headerAscent + m.headerDescent) / (float) (m.windowsAscent + m.windowsDescent);
}

// How wide a text's ink runs, from the glyphs' outlines where they are placed.
float inkWidth (const juce::Font& font, const juce::String& text)
{
    // Outlines are measured instead of advances, so the result reflects what is actually drawn,
    // with glyph positions and glyph sizes both included.
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    juce::Path path;
    glyphs.createPath (path);
    return path.getBounds().getWidth();
}
} // namespace

TEST (SameSizeTypeface, ReadsTheLineMetricsOfBothEmbeddedFaces)
{
    for (const auto& face : embeddedFaces)
    {
        SCOPED_TRACE (face.name);
        const auto metrics = SameSizeTypeface::readLineMetrics (face.data, (size_t) face.size);
        ASSERT_TRUE (metrics.has_value());
        EXPECT_EQ (metrics->headerAscent, face.expected.headerAscent);
        EXPECT_EQ (metrics->headerDescent, face.expected.headerDescent);
        EXPECT_EQ (metrics->typoAscent, face.expected.typoAscent);
        EXPECT_EQ (metrics->typoDescent, face.expected.typoDescent);
        EXPECT_EQ (metrics->windowsAscent, face.expected.windowsAscent);
        EXPECT_EQ (metrics->windowsDescent, face.expected.windowsDescent);
    }
}

TEST (SameSizeTypeface, MalformedFontDataGivesNoMetricsAndNoTypeface)
{
    const std::vector<char> font (BinaryData::MontserratSemiBold_ttf,
                                  BinaryData::MontserratSemiBold_ttf + BinaryData::MontserratSemiBold_ttfSize);
    auto tablesPastTheEnd = font;
    // The table count is a big-endian 16-bit number at bytes 4 and 5. The casts through unsigned
    // char keep a byte of 0x80 or more from turning negative where char is signed.
    const auto numTables = ((size_t) (unsigned char) font[4] << 8) | (size_t) (unsigned char) font[5];
    // A font file starts with a 12-byte header and one 16-byte record per table; with ten tables,
    // 172 bytes would stay. Every record then points beyond the end of the data, which the reader
    // must notice before following it.
    tablesPastTheEnd.resize (12 + 16 * numTables); // the directory stays, the tables it names are cut off
    auto manyTables = std::vector<char> (font.begin(), font.begin() + 12);
    manyTables[4] = manyTables[5] = (char) 0xFF; // 65535 tables, none of them there

    struct Case
    {
        const char* what;
        const void* data;
        size_t size;
    };
    // Read as a header, these bytes claim 0x7878 = 30840 tables, far more than 300 bytes can list.
    const std::vector<char> garbage (300, 'x');
    const Case cases[] = {
        { "null", nullptr, 100 },
        { "empty", font.data(), 0 },
        { "shorter than a header", font.data(), 7 },
        { "header only", manyTables.data(), manyTables.size() },
        { "tables cut off", tablesPastTheEnd.data(), tablesPastTheEnd.size() },
        { "not a font", garbage.data(), garbage.size() },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_FALSE (SameSizeTypeface::readLineMetrics (c.data, c.size).has_value());
    }
    EXPECT_EQ (SameSizeTypeface::create (nullptr, 100), nullptr);
    EXPECT_EQ (SameSizeTypeface::create (font.data(), 0), nullptr);
}

TEST (SameSizeTypeface, ScaleFollowsTheLineHeightThePlatformMeasuresBy)
{
    const auto& montserrat = embeddedFaces[0].expected;
    struct Case
    {
        const char* platform;
        float ascent;
        float scale;
    };
    const Case cases[] = {
        { "Linux: the horizontal header", 968.0f / 1219.0f, 1.0f },
        { "Windows: the Windows metrics", windowsAscent (montserrat), 1562.0f / 1219.0f },
        { "none of the font's own", 0.5f, 1.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.platform);
        EXPECT_FLOAT_EQ (SameSizeTypeface::platformScale (montserrat, c.ascent), c.scale);
    }

    // Open Sans's two line heights are one: nothing to scale anywhere.
    const auto& openSans = embeddedFaces[1].expected;
    EXPECT_FLOAT_EQ (SameSizeTypeface::platformScale (openSans, windowsAscent (openSans)), 1.0f);
}

// A platform that measures by the Windows line height, as Windows' font system does, draws
// each face at this machine's size once wrapped: widths, outlines, ascent and pixels.
TEST (SameSizeTypeface, AWindowsMeasuredFaceDrawsAtTheLinuxSize)
{
    for (const auto& face : embeddedFaces)
    {
        SCOPED_TRACE (face.name);
        const auto reference = juce::Typeface::createSystemTypefaceFor (face.data, (size_t) face.size);
        ASSERT_NE (reference, nullptr);
        // On this machine the framework measures by the horizontal header: left as it is.
        EXPECT_EQ (SameSizeTypeface::create (face.data, (size_t) face.size)->getAscent(), reference->getAscent());

        // Shrinks the reference by 0.78 for Montserrat and gives it the Windows ascent, which
        // makes it look to the wrapper like a face measured on Windows. Wrapping has to undo
        // exactly this: 1219 / 1562 x 1562 / 1219 = 1.
        const auto windowsLike = SameSizeTypeface::scaled (reference, headerHeightOverWindowsHeight (face.expected),
                                                           windowsAscent (face.expected));
        const auto wrapped = SameSizeTypeface::wrap (windowsLike, face.expected);
        ASSERT_NE (wrapped, nullptr);

        const juce::String text ("Bass Boss Open Save Drum");
        EXPECT_NEAR (wrapped->getStringWidth (text), reference->getStringWidth (text), 1.0e-4f);
        EXPECT_NEAR (wrapped->getAscent(), reference->getAscent(), 1.0e-4f);

        juce::Array<int> glyphs, referenceGlyphs;
        juce::Array<float> offsets, referenceOffsets;
        wrapped->getGlyphPositions (text, glyphs, offsets);
        reference->getGlyphPositions (text, referenceGlyphs, referenceOffsets);
        ASSERT_EQ (offsets.size(), referenceOffsets.size());
        // The last offset is where the text ends, so any error in the scaling of single advances
        // would add up here.
        EXPECT_NEAR (offsets.getLast(), referenceOffsets.getLast(), 1.0e-4f);

        juce::Path outline, referenceOutline;
        ASSERT_TRUE (wrapped->getOutlineForGlyph (glyphs[0], outline));
        ASSERT_TRUE (reference->getOutlineForGlyph (referenceGlyphs[0], referenceOutline));
        EXPECT_NEAR (outline.getBounds().getWidth(), referenceOutline.getBounds().getWidth(), 1.0e-4f);
        EXPECT_NEAR (outline.getBounds().getBottom(), referenceOutline.getBounds().getBottom(), 1.0e-4f);

        for (const auto height : { 9.0f, 14.0f, 30.0f })
        {
            SCOPED_TRACE (height);
            const auto onLinux = inkWidth (juce::Font (reference).withHeight (height), text);
            // The tolerance is a thousandth of the width, so it grows with the font height. The
            // unwrapped face is checked as well, to show that the difference the wrapper removes
            // is really there.
            EXPECT_NEAR (inkWidth (juce::Font (wrapped).withHeight (height), text), onLinux, 1.0e-3f * onLinux);
            EXPECT_NEAR (inkWidth (juce::Font (windowsLike).withHeight (height), text),
                         onLinux * headerHeightOverWindowsHeight (face.expected), 1.0e-3f * onLinux);
        }
    }
}
