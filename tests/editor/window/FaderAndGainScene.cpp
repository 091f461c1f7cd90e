#include "FaderAndGainScene.h"

#include "editor/MainCompressorComponent.h"

#include <iostream>
#include <set>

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

int countColours (const juce::Image& image, juce::Rectangle<int> area)
{
    std::set<juce::uint32> colours;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            colours.insert (image.getPixelAt (x, y).getARGB());
    return (int) colours.size();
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
        ok = check (changed > bars.getWidth() * 2,
                    juce::String ("the ") + name + " \"" + title + "\" meter moves (" + juce::String (changed)
                        + " pixels changed)")
             && ok;
    }

    const std::pair<const char*, juce::Rectangle<int>> corners[] = { { "input", layout.inputGain },
                                                                      { "output", layout.outputGain } };
    for (const auto& [which, area] : corners)
    {
        const auto colours = countColours (first, area);
        ok = check (colours > 200,
                    juce::String ("the ") + name + " " + which + " gain corner shows its controls (" + juce::String (colours)
                        + " colours)")
             && ok;
    }

    return ok;
}
