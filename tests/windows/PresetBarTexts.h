#pragma once

// The preset bar's texts in the 960 x 558 window, as the Linux build draws them: the box each
// sits in and how many pixel columns its letters cover. The Linux window test holds its own
// rendering to this table; the Windows window test holds the DLL's to it, within a pixel.
// Plain types only: the Windows test host links no framework.

struct PixelBox
{
    int x, y, width, height;
};

struct PresetBarText
{
    const char* what;
    PixelBox button; // the button's bounds in the window
    int letterColumns;
};

inline constexpr PresetBarText presetBarTexts[] = {
    { "folder Drum", { 365, 38, 55, 21 }, 25 },
    { "preset Bass Boss", { 421, 38, 144, 21 }, 43 },
    { "Open", { 591, 38, 57, 20 }, 31 },
    { "Save", { 655, 38, 57, 20 }, 27 },
};

// Letters are the light text on the bar's dark fields and buttons; the buttons' rims sit in
// the outer pixels, left out.
inline constexpr int presetBarTextRim = 3;
inline constexpr int presetBarTextMinimumLuminance = 100;

// How many columns from the first to the last that holds a letter pixel; 0 for none.
// luminanceAt (x, y) answers 0 to 255 for a pixel of the window.
template <typename LuminanceAt>
int measureLetterColumns (const PixelBox& button, LuminanceAt&& luminanceAt)
{
    int first = -1, last = -1;
    for (int x = button.x + presetBarTextRim; x < button.x + button.width - presetBarTextRim; ++x)
        for (int y = button.y + presetBarTextRim; y < button.y + button.height - presetBarTextRim; ++y)
            if (luminanceAt (x, y) >= presetBarTextMinimumLuminance)
            {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}
