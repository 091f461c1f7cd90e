/*
 * Presses and releases a click target that shares an atomic size state with its owner, and checks
 * that the press only marks it held, while the release writes the new state and resizes the editor
 * to match; the state-to-size calculation is also checked by itself.
 */
#include "MouseDispatch.h"
#include "look/VantrelSizeChanger.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>

namespace
{
struct ToggleCase
{
    int before, after, width, height;
};

TEST (SizeToggle, EachClickSwitchesBetweenTheTwoSizes)
{
    // Anything but 0, however it got there, counts as enlarged and goes back to 0.
    const ToggleCase cases[] = {
        { 0, 1, 1248, 725 }, { 1, 0, 960, 558 }, { 2, 0, 960, 558 }, { -1, 0, 960, 558 },
        { INT_MAX, 0, 960, 558 }, { INT_MIN, 0, 960, 558 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.before);
        std::atomic<int> sizeState { c.before };
        juce::Component editor;
        // Starts away from the origin and at neither of the two sizes, so the bounds check after
        // the release also proves that the click moves the editor to 0, 0.
        editor.setBounds (30, 40, 100, 100);
        VantrelSizeChanger toggle (&sizeState, editor, 960, 558);

        MouseDispatch::press (toggle);
        EXPECT_TRUE (toggle.isHeldDown());
        EXPECT_EQ (sizeState.load(), c.before);

        // Released outside the toggle: still a click.
        toggle.mouseUp (MouseDispatch::eventOn (toggle, { 500.0f, 500.0f }));
        EXPECT_FALSE (toggle.isHeldDown());
        EXPECT_EQ (sizeState.load(), c.after);
        EXPECT_EQ (editor.getBounds(), juce::Rectangle<int> (0, 0, c.width, c.height));
    }
}

TEST (SizeToggle, SizeForAStateTruncatesTheEnlargedSize)
{
    EXPECT_EQ (VantrelSizeChanger::sizeFor (0, 960, 558), juce::Point<int> (960, 558));
    // 558 x 1.3 = 725.4
    EXPECT_EQ (VantrelSizeChanger::sizeFor (1, 960, 558), juce::Point<int> (1248, 725));
    EXPECT_EQ (VantrelSizeChanger::sizeFor (-7, 960, 558), juce::Point<int> (1248, 725));
}
} // namespace
