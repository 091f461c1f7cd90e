#pragma once

// The preset bar's texts in the 960 x 558 window, as the Linux build draws them: the box each
// sits in and how many pixel columns and rows its letters cover (Montserrat on the buttons,
// Open Sans in the caption). The Linux window test holds its own
// rendering to this table; the Windows window test holds the DLL's to it, within a pixel.
// Plain types only: the Windows test host links no framework.

struct PixelBox
{
    int x, y, width, height;
};

struct LetterExtent
{
    int columns = 0, rows = 0;
};

struct PresetBarText
{
    const char* what;
    PixelBox box; // the bounds of the button or label in the window
    int rim;      // outer pixels left out: the buttons' rims are light too
    LetterExtent letters;
};

inline constexpr PresetBarText presetBarTexts[] = {
    { "folder Drum", { 365, 38, 55, 21 }, 3, { 25, 6 } },
    { "preset Bass Boss", { 421, 38, 144, 21 }, 3, { 43, 6 } },
    { "Open", { 591, 38, 57, 20 }, 3, { 31, 10 } },
    { "Save", { 655, 38, 57, 20 }, 3, { 27, 8 } },
    { "caption Presets", { 494, 20, 73, 13 }, 0, { 36, 7 } },
};

// Letters are the light text on the bar's dark fields and buttons.
inline constexpr int presetBarTextMinimumLuminance = 100;

// How many columns and rows, from the first to the last, hold a letter pixel.
// luminanceAt (x, y) answers 0 to 255 for a pixel of the window.
template <typename LuminanceAt>
LetterExtent measureLetters (const PixelBox& box, int rim, LuminanceAt&& luminanceAt)
{
    int left = -1, right = -1, top = -1, bottom = -1;
    for (int y = box.y + rim; y < box.y + box.height - rim; ++y)
        for (int x = box.x + rim; x < box.x + box.width - rim; ++x)
            if (luminanceAt (x, y) >= presetBarTextMinimumLuminance)
            {
                left = left < 0 || x < left ? x : left;
                right = x > right ? x : right;
                top = top < 0 ? y : top;
                bottom = y;
            }
    return left < 0 ? LetterExtent {} : LetterExtent { right - left + 1, bottom - top + 1 };
}
