/*
 * Compares two grabs of the same editor pixel by pixel to tell that its fader meters move and its
 * gain corners are drawn. The areas come from the panel's layout for the editor's present size and
 * index the images directly, so both grabs must start at the editor's top left with one pixel per
 * unit. Meters are judged by the difference between the grabs, corners by the first grab against a
 * plate drawn afresh. A failed check does not stop the later ones.
 */
#include "FaderAndGainScene.h"

#include "editor/MainCompressorComponent.h"
#include "look/LookResources.h"

#include <cstdlib>
#include <iostream>

namespace
{
bool check (bool condition, const juce::String& what)
{
    std::cout << (condition ? "ok:     " : "FAILED: ") << what << std::endl;
    return condition;
}

int countChangedPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return count;
}

bool isNear (juce::Colour a, juce::Colour b) noexcept
{
    // The channels are promoted to int before subtracting, so a negative difference survives until
    // abs: 100 against 108 is near, 100 against 109 is not. Alpha is not compared.
    return std::abs (a.getRed() - b.getRed()) <= 8 && std::abs (a.getGreen() - b.getGreen()) <= 8
           && std::abs (a.getBlue() - b.getBlue()) <= 8;
}

// A corner against the bare plate drawn over the same place: how many of its pixels show
// something else (its controls), and how many show the plate.
std::pair<int, int> compareWithBarePlate (const juce::Image& screen, juce::Rectangle<int> area)
{
    const auto shown = screen.getClippedImage (area);
    // The clipped image shares its pixels with the screen grab, so the plate is drawn on a copy.
    // Without a plate the copy stays equal to the grab, controls is 0 and the caller's check
    // fails.
    auto bare = shown.createCopy();
    {
        juce::Graphics g (bare);
        if (const auto* plate = LookResources::get().bal_jobb_sarok_bg_png.get())
            plate->drawWithin (g, bare.getBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
    }

    int controls = 0, plate = 0;
    for (int y = 0; y < bare.getHeight(); ++y)
        for (int x = 0; x < bare.getWidth(); ++x)
            ++(isNear (shown.getPixelAt (x, y), bare.getPixelAt (x, y)) ? plate : controls);
    return { controls, plate };
}
} // namespace

bool checkFaderAndGainSections (const juce::Component& editor,
                                const juce::Image& first,
                                const juce::Image& second,
                                const juce::String& name)
{
    const auto layout = MainCompressorComponent::computeLayout (editor.getWidth(), editor.getHeight());
    auto ok = true;

    const std::pair<const char*, juce::Rectangle<int>> faders[] = { { "IN", layout.inputFader },
                                                                     { "OUT", layout.outputFader } };
    for (const auto& [title, area] : faders)
    {
        // The meter's bars: the middle of the section, between title and readout.
        const auto bars = area.reduced (area.getWidth() / 4, area.getHeight() / 10);
        const auto changed = countChangedPixels (first, second, bars);
        // More than two full rows' worth of pixels must differ: a section of 80 by 300 leaves bars
        // of 40 by 240, so at least 81 of 9600.
        ok = check (changed > bars.getWidth() * 2,
                    juce::String ("the ") + name + " \"" + title + "\" meter moves (" + juce::String (changed)
                        + " pixels changed)")
             && ok;
    }

    const std::pair<const char*, juce::Rectangle<int>> corners[] = { { "input", layout.inputGain },
                                                                      { "output", layout.outputGain } };
    for (const auto& [which, area] : corners)
    {
        const auto [controls, plate] = compareWithBarePlate (first, area);
        const auto eighth = area.getWidth() * area.getHeight() / 8;
        ok = check (controls > eighth && plate > eighth,
                    juce::String ("the ") + name + " " + which + " gain corner shows its controls on its plate ("
                        + juce::String (controls) + " and " + juce::String (plate) + " pixels)")
             && ok;
    }

    return ok;
}
