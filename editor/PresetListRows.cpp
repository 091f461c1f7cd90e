/*
 * Builds, stacks and hit-tests the rows of a preset list. The array owns the rows, while the list
 * component only shows them and listens to them, so both must be passed in matching pairs.
 */
#include "editor/PresetListRows.h"

#include "look/PresetBarColours.h"

#include <cmath>

namespace PresetListRows
{
LoadSaveButtonComponent& addRow (juce::Component& list,
                                 juce::OwnedArray<LoadSaveButtonComponent>& rows,
                                 const juce::String& text,
                                 std::function<void()> onClick)
{
    auto* row = rows.add (std::make_unique<LoadSaveButtonComponent> (text, std::move (onClick)));
    row->setHoverHighlight();
    row->addMouseListener (&list, true);
    list.addAndMakeVisible (row);
    return *row;
}

void layOut (juce::Component& list, const juce::OwnedArray<LoadSaveButtonComponent>& rows)
{
    const auto* parent = list.getParentComponent();
    // Without a parent the row height is 0 and the list collapses.
    const auto rowHeight = parent != nullptr ? (float) parent->getHeight() * 0.0395f : 0.0f;
    const auto count = rows.size();

    list.setSize (list.getWidth(), (int) ((float) count * rowHeight));

    for (int i = 0; i < count; ++i)
    {
        // Inner rows are rounded, the last is truncated to stay inside the list. With a parent
        // height of 650 and two rows, a row is 25.675 and the list 51 high; the last row runs from
        // 25 to 50, where rounding would end it at 52.
        const auto y = (float) i * rowHeight;
        const auto isLast = i == count - 1;
        rows[i]->setBounds (0,
                            isLast ? (int) y : (int) std::lround (y),
                            list.getWidth(),
                            isLast ? (int) rowHeight : (int) std::lround (rowHeight));
    }
}

int indexOfRowPressed (const juce::OwnedArray<LoadSaveButtonComponent>& rows, const juce::Component* pressed)
{
    for (int i = 0; i < rows.size(); ++i)
        if (pressed == rows[i] || rows[i]->isParentOf (pressed))
            return i;

    return -1;
}

void paintOutline (juce::Graphics& g, const juce::Component& list)
{
    g.setColour (PresetBarColours::listOutline);
    g.drawRect (list.getLocalBounds(), 1);
}
} // namespace PresetListRows
