#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The shared look: colours, fonts and images that every control and panel draws with. One set
// per process, built on first use (the first window; nothing builds it for an instance without
// one) and released when the library unloads; read-only, message thread only. A drawable is null when its data does not decode: layouts read sizes through
// getDrawableBounds, which falls back to the size the artwork was made at.
//
// Two further images are not in the set: BinaryData::knobs_top_png and
// BinaryData::knobs_top_inactive_png (32 x 32, from "BinaryData.h"); each knob rotates its own
// copy, so their users decode them with juce::Drawable::createFromImageData.
class LookResources final
{
public:
    [[nodiscard]] static const LookResources& get();

    // Whether get() has built the set in this process yet.
    [[nodiscard]] static bool isBuilt() noexcept;

    ~LookResources();

    // Known without building the set: the display sets its lines up with them when a new
    // instance is made, long before any window opens.
    static inline const juce::Colour whiteColour { 0xFFFFFFFF };
    static inline const juce::Colour slateColour { 0xFF32393E };
    static inline const juce::Colour tresholdColour { 0xB255CB62 };
    static inline const juce::Colour ratioColour { 0xB263F6F6 };
    static inline const juce::Colour attackColour { 0xB23C9EF0 };
    static inline const juce::Colour releaseColour { 0xB25263E8 };
    static inline const juce::Colour textColour { 0xFFA2B4BA };

    juce::Font boldFont;
    juce::Font semiBoldFont;

    std::unique_ptr<juce::Drawable> bg_png, vantrel_logo_png, duskharrow_logo_png, duskharrow_logo_hegy_png,
        fullwindow_png, fullwindow_clickon_png, in_out_volume_png, in_out_bar_png, ertekjelzo_png, knob_base_png,
        auto_knob_base_png, mix_frame_png, bal_jobb_sarok_bg_png, display_no_shadow_png, force_bar_png,
        switch_rail_png, switch_handle_png, auto_button_png, auto_button_clickon_png, automakeup_png,
        automakeup_clickon_png, sc_png, sc_clickon_png, eye_closed_png, eye_open_png, open_save_png,
        open_save_clickon_png, arrow_left_png, arrow_left_clickon_png, arrow_right_png, arrow_right_clickon_png,
        preset_field_png, popup_bg_png, popup_button_png, popup_button_clickon_png;

    using DrawableMember = std::unique_ptr<juce::Drawable> LookResources::*;

    // The member's own bounds, (0, 0, pixel width, pixel height); its artwork's size when it is null.
    [[nodiscard]] juce::Rectangle<float> getDrawableBounds (DrawableMember member) const noexcept;

    // The same for a plain pointer that a control copied from the member (null allowed).
    [[nodiscard]] static juce::Rectangle<float> getDrawableBounds (const juce::Drawable* drawable,
                                                                   DrawableMember member) noexcept;

private:
    LookResources();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LookResources)
};
