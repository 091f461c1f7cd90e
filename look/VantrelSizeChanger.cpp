#include "look/VantrelSizeChanger.h"

#include "look/LookResources.h"

#include <utility>

VantrelSizeChanger::VantrelSizeChanger (std::atomic<int>* sizeStateToUse, juce::Component& editorToResize, int width, int height)
    : heldDownImage (LookResources::get().fullwindow_clickon_png.get()),
      normalImage (LookResources::get().fullwindow_png.get()),
      sizeState (sizeStateToUse),
      baseWidth (width),
      baseHeight (height),
      editor (editorToResize)
{
}

VantrelSizeChanger::~VantrelSizeChanger() = default;

juce::Point<int> VantrelSizeChanger::sizeFor (int state, int width, int height) noexcept
{
    if (state == 0)
        return { width, height };

    return { (int) ((float) width * enlargedScale), (int) ((float) height * enlargedScale) };
}

void VantrelSizeChanger::mouseDown (const juce::MouseEvent&)
{
    heldDown = true;
    repaint();
}

void VantrelSizeChanger::mouseUp (const juce::MouseEvent&)
{
    // A window closed while the button was held hands the release to whatever lies under the
    // pointer in the next one: only a release after a press here is a click.
    const auto pressedHere = std::exchange (heldDown, false);
    repaint();

    if (! pressedHere)
        return;

    // A damaged restored state can hold any value: whatever is not the base size goes back
    // to it, without counting up (and overflowing) first.
    const int newState = sizeState->load() == 0 ? 1 : 0;
    sizeState->store (newState);

    const auto size = sizeFor (newState, baseWidth, baseHeight);

    if (newState != 0)
        editor.setBounds (-100, -100, editor.getWidth(), editor.getHeight());

    editor.setBounds (0, 0, size.x, size.y);
}

void VantrelSizeChanger::paint (juce::Graphics& g)
{
    if (const auto* image = heldDown ? heldDownImage : normalImage)
        image->drawWithin (g, getLocalBounds().toFloat(), juce::RectanglePlacement::fillDestination, 1.0f);
}

void VantrelSizeChanger::resized() {}
