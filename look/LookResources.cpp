#include "look/LookResources.h"

#include "BinaryData.h"
#include "look/SameSizeTypeface.h"

#include <atomic>

namespace
{
struct EmbeddedDrawable
{
    LookResources::DrawableMember member;
    const char* data;
    int size;
    int width; // the pixel size the artwork is made at
    int height;
};

#define DUSKHARROW_DRAWABLE(name, w, h) { &LookResources::name, BinaryData::name, BinaryData::name##Size, w, h }

// In the order the set is built.
const EmbeddedDrawable embeddedDrawables[] = {
    DUSKHARROW_DRAWABLE (bg_png, 1921, 1081),
    DUSKHARROW_DRAWABLE (vantrel_logo_png, 262, 33),
    DUSKHARROW_DRAWABLE (duskharrow_logo_png, 449, 37),
    DUSKHARROW_DRAWABLE (duskharrow_logo_hegy_png, 195, 95),
    DUSKHARROW_DRAWABLE (fullwindow_png, 94, 92),
    DUSKHARROW_DRAWABLE (fullwindow_clickon_png, 93, 92),
    DUSKHARROW_DRAWABLE (in_out_volume_png, 202, 897),
    DUSKHARROW_DRAWABLE (in_out_bar_png, 49, 736),
    DUSKHARROW_DRAWABLE (ertekjelzo_png, 28, 13),
    DUSKHARROW_DRAWABLE (knob_base_png, 161, 161),
    DUSKHARROW_DRAWABLE (auto_knob_base_png, 123, 123),
    DUSKHARROW_DRAWABLE (mix_frame_png, 1311, 277),
    DUSKHARROW_DRAWABLE (bal_jobb_sarok_bg_png, 109, 137),
    DUSKHARROW_DRAWABLE (display_no_shadow_png, 1310, 586),
    DUSKHARROW_DRAWABLE (force_bar_png, 11, 144),
    DUSKHARROW_DRAWABLE (switch_rail_png, 46, 9),
    DUSKHARROW_DRAWABLE (switch_handle_png, 17, 10),
    DUSKHARROW_DRAWABLE (auto_button_png, 35, 15),
    DUSKHARROW_DRAWABLE (auto_button_clickon_png, 35, 15),
    DUSKHARROW_DRAWABLE (automakeup_png, 44, 13),
    DUSKHARROW_DRAWABLE (automakeup_clickon_png, 44, 13),
    DUSKHARROW_DRAWABLE (sc_png, 15, 15),
    DUSKHARROW_DRAWABLE (sc_clickon_png, 15, 15),
    DUSKHARROW_DRAWABLE (eye_closed_png, 26, 13),
    DUSKHARROW_DRAWABLE (eye_open_png, 26, 15),
    DUSKHARROW_DRAWABLE (open_save_png, 114, 40),
    DUSKHARROW_DRAWABLE (open_save_clickon_png, 114, 40),
    DUSKHARROW_DRAWABLE (arrow_left_png, 18, 18),
    DUSKHARROW_DRAWABLE (arrow_left_clickon_png, 18, 18),
    DUSKHARROW_DRAWABLE (arrow_right_png, 18, 18),
    DUSKHARROW_DRAWABLE (arrow_right_clickon_png, 18, 18),
    DUSKHARROW_DRAWABLE (preset_field_png, 288, 42),
    DUSKHARROW_DRAWABLE (popup_bg_png, 721, 380),
    DUSKHARROW_DRAWABLE (popup_button_png, 114, 41),
    DUSKHARROW_DRAWABLE (popup_button_clickon_png, 114, 41),
};

#undef DUSKHARROW_DRAWABLE

juce::Font makeFont (const char* data, int size)
{
    // One height draws at one size on Linux and Windows alike.
    const auto typeface = SameSizeTypeface::create (data, (size_t) size);
    return typeface != nullptr ? juce::Font (typeface) : juce::Font();
}
} // namespace

// A function-local static rather than a global: building typefaces and components while the
// library's static initialisers run could precede the framework's own statics in the same
// binary. The set is built at the first call, on the message thread, and lives until unload.
namespace
{
std::atomic<bool> built { false };
}

const LookResources& LookResources::get()
{
    static const LookResources instance;
    return instance;
}

bool LookResources::isBuilt() noexcept
{
    return built.load();
}

LookResources::LookResources()
{
    for (const auto& embedded : embeddedDrawables)
        this->*embedded.member = juce::Drawable::createFromImageData (embedded.data, (size_t) embedded.size);

    boldFont = makeFont (BinaryData::droidsans_bold_ttf, BinaryData::droidsans_bold_ttfSize);
    semiBoldFont = makeFont (BinaryData::MontserratSemiBold_ttf, BinaryData::MontserratSemiBold_ttfSize);
    built.store (true);
}

LookResources::~LookResources()
{
    // The drawables in the reverse order of creation. The fonts go with the members after
    // this: putting a default font in their place would, at unload, bring back the
    // framework's font cache after its shutdown, never to be freed.
    for (auto i = std::size (embeddedDrawables); i > 0; --i)
        (this->*embeddedDrawables[i - 1].member).reset();
}

juce::Rectangle<float> LookResources::getDrawableBounds (DrawableMember member) const noexcept
{
    return getDrawableBounds ((this->*member).get(), member);
}

juce::Rectangle<float> LookResources::getDrawableBounds (const juce::Drawable* drawable, DrawableMember member) noexcept
{
    if (drawable != nullptr)
        return drawable->getDrawableBounds();

    for (const auto& embedded : embeddedDrawables)
        if (embedded.member == member)
            return { (float) embedded.width, (float) embedded.height };

    return {};
}
