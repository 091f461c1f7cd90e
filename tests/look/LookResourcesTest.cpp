/*
 * Checks that the shared images and fonts load, have the sizes the layouts count on, and are one
 * set for the whole process. A table pairs each image with its pixel size and is held against both
 * the decoded drawable and the size given when there is no drawable. The raw resources are checked
 * as well, byte by byte for the PNG format. The font tests draw text, and copy a shared font to
 * show that a control can change its copy freely.
 */
#include "look/LookResources.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
struct ListedImage
{
    const char* name;
    // A pointer to member, so one loop can reach each image in the shared object and also ask for
    // its size without a drawable.
    LookResources::DrawableMember member;
    int width;
    int height;
};

// Makes the text and the member from one word, so they cannot disagree, and a misspelt image does
// not compile.
#define LISTED(name, w, h) { #name, &LookResources::name, w, h }

// The pixel sizes the layouts are written against.
const ListedImage listedImages[] = {
    LISTED (bg_png, 1921, 1081),
    LISTED (vantrel_logo_png, 262, 33),
    LISTED (duskharrow_logo_png, 449, 37),
    LISTED (duskharrow_logo_hegy_png, 195, 95),
    LISTED (fullwindow_png, 94, 92),
    LISTED (fullwindow_clickon_png, 93, 92),
    LISTED (in_out_volume_png, 202, 897),
    LISTED (in_out_bar_png, 49, 736),
    LISTED (ertekjelzo_png, 28, 13),
    LISTED (knob_base_png, 161, 161),
    LISTED (auto_knob_base_png, 123, 123),
    LISTED (mix_frame_png, 1311, 277),
    LISTED (bal_jobb_sarok_bg_png, 109, 137),
    LISTED (display_no_shadow_png, 1310, 586),
    LISTED (force_bar_png, 11, 144),
    LISTED (switch_rail_png, 46, 9),
    LISTED (switch_handle_png, 17, 10),
    LISTED (auto_button_png, 35, 15),
    LISTED (auto_button_clickon_png, 35, 15),
    LISTED (automakeup_png, 44, 13),
    LISTED (automakeup_clickon_png, 44, 13),
    LISTED (sc_png, 15, 15),
    LISTED (sc_clickon_png, 15, 15),
    LISTED (eye_closed_png, 26, 13),
    LISTED (eye_open_png, 26, 15),
    LISTED (open_save_png, 114, 40),
    LISTED (open_save_clickon_png, 114, 40),
    LISTED (arrow_left_png, 18, 18),
    LISTED (arrow_left_clickon_png, 18, 18),
    LISTED (arrow_right_png, 18, 18),
    LISTED (arrow_right_clickon_png, 18, 18),
    LISTED (preset_field_png, 288, 42),
    LISTED (popup_bg_png, 721, 380),
    LISTED (popup_button_png, 114, 41),
    LISTED (popup_button_clickon_png, 114, 41),
};

#undef LISTED

// The rectangle starts at (0, 0), so comparing with it also checks that a drawable has no offset.
juce::Rectangle<float> pixelBounds (int w, int h) { return { (float) w, (float) h }; }

int inkedPixels (const juce::Font& shared)
{
    // The software image type keeps the drawing independent of the platform's own image format.
    juce::Image image (juce::Image::ARGB, 120, 40, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        // The height is set on a copy; the font passed in is shared by all its readers.
        auto font = shared;
        font.setHeight (28.0f);
        g.setFont (font);
        g.setColour (juce::Colours::white);
        g.drawText ("Ag 0.5 dB", image.getBounds(), juce::Justification::centred, false);
    }
    auto count = 0;
    // Every pixel with any alpha counts, smoothed edges included.
    for (auto y = 0; y < image.getHeight(); ++y)
        for (auto x = 0; x < image.getWidth(); ++x)
            count += image.getPixelAt (x, y).getAlpha() > 0 ? 1 : 0;
    return count;
}
} // namespace

TEST (LookResources, EveryImageDecodesAtItsListedSize)
{
    const auto& look = LookResources::get();

    for (const auto& listed : listedImages)
    {
        SCOPED_TRACE (listed.name);
        const auto* drawable = (look.*listed.member).get();
        // Stops at a missing image, which the next line would otherwise dereference.
        ASSERT_NE (drawable, nullptr);
        // Three ways to the same size: measured on the drawable, looked up through the shared
        // object, and given for a null drawable. A resized image therefore fails here until its
        // listed size follows.
        EXPECT_EQ (drawable->getDrawableBounds(), pixelBounds (listed.width, listed.height));
        EXPECT_EQ (look.getDrawableBounds (listed.member), pixelBounds (listed.width, listed.height));
        EXPECT_EQ (LookResources::getDrawableBounds (nullptr, listed.member), pixelBounds (listed.width, listed.height));
    }

    // Decoded by their users, one copy per knob.
    for (const auto& [name, data, size] : { std::tuple { "knobs_top_png", BinaryData::knobs_top_png, BinaryData::knobs_top_pngSize },
                                            std::tuple { "knobs_top_inactive_png", BinaryData::knobs_top_inactive_png, BinaryData::knobs_top_inactive_pngSize } })
    {
        SCOPED_TRACE (name);
        // Decoding the same data twice must give two separate drawables, so that knobs do not
        // share one.
        const auto first = juce::Drawable::createFromImageData (data, (size_t) size);
        const auto second = juce::Drawable::createFromImageData (data, (size_t) size);
        ASSERT_NE (first, nullptr);
        ASSERT_NE (second, nullptr);
        EXPECT_NE (first.get(), second.get());
        EXPECT_EQ (first->getDrawableBounds(), pixelBounds (32, 32));
    }
}

TEST (LookResources, ImagesAreEightBitRgbaPng)
{
    // PNG signature, then the IHDR chunk: bit depth at byte 24, colour type at byte 25 (6 = RGBA).
    const auto check = [] (const char* name, const char* data, int size)
    {
        SCOPED_TRACE (name);
        // Makes sure that bytes 24 and 25 exist. Inside the lambda a failure leaves only this one
        // check, and the loop goes on to the next image.
        ASSERT_GT (size, 26);
        // Plain char may be signed, so the numbers are read as unsigned bytes.
        const auto* bytes = reinterpret_cast<const unsigned char*> (data);
        // The signature's first byte is not a letter; the three after it spell PNG.
        EXPECT_EQ (juce::String::fromUTF8 (data + 1, 3), "PNG");
        // The offset is the 8 bytes of the signature, then 4 each for the chunk's length, type,
        // width and height: 8 + 16 = 24.
        EXPECT_EQ (bytes[24], 8);
        EXPECT_EQ (bytes[25], 6);
    };

    // Goes through all the embedded resources and not the table above, so an image added later is
    // checked without being listed.
    for (auto i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        const juce::String name (BinaryData::namedResourceList[i]);
        if (! name.endsWith ("_png"))
            continue;
        auto size = 0;
        const auto* data = BinaryData::getNamedResource (name.toRawUTF8(), size);
        check (name.toRawUTF8(), data, size);
    }
}

TEST (LookResources, NullDrawableFallsBackToItsListedSize)
{
    // The captioned knob sizes its readout from this plate's 28 x 13.
    EXPECT_EQ (LookResources::getDrawableBounds (nullptr, &LookResources::ertekjelzo_png), pixelBounds (28, 13));
    // A second image of a very different size shows that the fallback depends on the member and is
    // not one fixed size.
    EXPECT_EQ (LookResources::getDrawableBounds (nullptr, &LookResources::bg_png), pixelBounds (1921, 1081));

    const auto& look = LookResources::get();
    // With a real drawable the same call must give the same kind of answer, here 46 x 9.
    EXPECT_EQ (LookResources::getDrawableBounds (look.switch_rail_png.get(), &LookResources::switch_rail_png), pixelBounds (46, 9));
}

TEST (LookResources, BothFontsCarryTheirTypefaceAndDrawInk)
{
    const auto& look = LookResources::get();

    // The pairs hold pointers, so the shared fonts themselves are checked and not copies.
    for (const auto& [font, family] : { std::pair { &look.boldFont, "Open Sans" }, std::pair { &look.semiBoldFont, "Montserrat" } })
    {
        SCOPED_TRACE (family);
        const auto typeface = font->getTypefacePtr();
        ASSERT_NE (typeface, nullptr);
        EXPECT_EQ (typeface->getName(), family);
        EXPECT_FLOAT_EQ (font->getHeight(), 14.0f);
        // A typeface can have the right name and still draw nothing, so some ink is required too.
        EXPECT_GT (inkedPixels (*font), 100);
    }
}

TEST (LookResources, EveryReaderSeesTheSameObjects)
{
    const auto& first = LookResources::get();
    const LookResources* fromOtherThread = nullptr;
    // Joined at once, so the pointer is written before it is read below and needs no lock.
    std::thread ([&] { fromOtherThread = &LookResources::get(); }).join();

    EXPECT_EQ (&first, fromOtherThread);
    EXPECT_EQ (&first, &LookResources::get());
    EXPECT_EQ (first.knob_base_png.get(), LookResources::get().knob_base_png.get());

    // A copy a control makes of a shared font leaves the shared one as it was.
    auto copy = first.boldFont;
    // Must not reach the shared font: every control that reads it would change size.
    copy.setHeight (40.0f);
    EXPECT_FLOAT_EQ (first.boldFont.getHeight(), 14.0f);
    // The copy still uses the same typeface object, so changing the height loads no second one.
    EXPECT_EQ (copy.getTypefacePtr(), first.boldFont.getTypefacePtr());
}
