#pragma once

#include "editor/LoadSaveButtonComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

// What the file list and the folder list share: their rows, the rows' geometry, which row a
// press landed on, and their outline.
namespace PresetListRows
{
// A row with hover highlight, visible in the list, which hears its mouse events.
LoadSaveButtonComponent& addRow (juce::Component& list,
                                 juce::OwnedArray<LoadSaveButtonComponent>& rows,
                                 const juce::String& text,
                                 std::function<void()> onClick);

// Rows are 0.0395 of the list's parent's height apart; the list takes the height of its rows.
void layOut (juce::Component& list, const juce::OwnedArray<LoadSaveButtonComponent>& rows);

// The row that the pressed component is or lies in, else -1 (a press on the list between or
// below its rows).
[[nodiscard]] int indexOfRowPressed (const juce::OwnedArray<LoadSaveButtonComponent>& rows,
                                     const juce::Component* pressed);

void paintOutline (juce::Graphics& g, const juce::Component& list);
} // namespace PresetListRows
