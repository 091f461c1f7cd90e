/*
 * Drives the popup panel and its text button with simulated mouse events and checks layout,
 * lifetime, painted text, text size, colours and click timing. A panel is created with new and put
 * in a parent by showIn; releasing its button runs the callback and then deletes the panel, so
 * tests that never click delete it themselves. Layout is compared as whole pixels, and the
 * painting test renders the parent into an image and samples it for bright pixels.
 */
#include "MouseDispatch.h"
#include "look/LookResources.h"
#include "look/VantrelPopupWindow.h"

#include <gtest/gtest.h>

namespace
{
using Rect = juce::Rectangle<int>;

struct PopupGeometryCase
{
    int parentWidth, parentHeight;
    Rect panel, button;
};

// The panel takes 0.35 of each parent side and is centred, with fractions dropped: 558 x 0.35 =
// 195.3 gives height 195, and (558 - 195.3) / 2 = 181.35 gives y = 181. The button's bounds are
// relative to the panel, so x = (336 - 84) / 2 = 126.
TEST (PopupMessage, CentredInItsParentWithTheButtonBelowTheMessage)
{
    const PopupGeometryCase cases[] = {
        { 960, 558, { 312, 181, 336, 195 }, { 126, 142, 84, 25 } },
        // 1248 x 0.35 = 436.8 and (1248 - 436.8) / 2 = 405.6: both truncated.
        { 1248, 725, { 405, 235, 436, 253 }, { 163, 184, 109, 32 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.parentWidth) + " x " + juce::String (c.parentHeight));
        juce::Component parent;
        parent.setSize (c.parentWidth, c.parentHeight);

        auto* popup = new VantrelPopupWindow ("OK", "message", {});
        popup->showIn (parent);

        EXPECT_EQ (popup->getParentComponent(), &parent);
        EXPECT_TRUE (popup->isVisible());
        EXPECT_EQ (popup->getBounds(), c.panel);
        EXPECT_EQ (popup->getButton().getBounds(), c.button);
        // No click happens here, so the panel has not deleted itself; it has to go before the
        // parent leaves scope.
        delete popup;
    }
}

TEST (PopupMessage, OkCallsBackThenRemovesAndDeletesThePanelWhereverReleased)
{
    juce::Component parent;
    parent.setSize (960, 558);
    juce::Component other;
    parent.addAndMakeVisible (other);

    int closes = 0;
    auto* popup = new VantrelPopupWindow ("OK", "message", [&] { ++closes; });
    popup->showIn (parent);
    // The panel deletes itself on the click, so its end can only be observed through a
    // SafePointer, which turns null when the component is destroyed.
    const juce::Component::SafePointer<VantrelPopupWindow> alive (popup);

    auto& button = popup->getButton();
    MouseDispatch::press (button);
    EXPECT_TRUE (button.isHeldDown());
    EXPECT_EQ (closes, 0);

    // The release lands outside the button, still a click.
    const auto e = MouseDispatch::eventOn (button, { -50.0f, -50.0f });
    // This call deletes the panel and the button with it. From here on popup, button and e refer
    // to a dead component and must not be used.
    button.mouseUp (e);

    EXPECT_EQ (closes, 1);
    EXPECT_EQ (alive.getComponent(), nullptr);
    // Only the sibling is left, so exactly the panel was taken out of the parent.
    EXPECT_EQ (parent.getNumChildComponents(), 1);

    // Without a parent or a callback the panel is only deleted.
    auto* lonely = new VantrelPopupWindow ("OK", "message", {});
    const juce::Component::SafePointer<VantrelPopupWindow> lonelyAlive (lonely);
    MouseDispatch::click (lonely->getButton());
    EXPECT_EQ (lonelyAlive.getComponent(), nullptr);
}

TEST (PopupMessage, MessageStartsRightOfTheSignAndIsClippedToThePanel)
{
    juce::Component parent;
    parent.setSize (960, 558);
    auto* popup = new VantrelPopupWindow ("OK", juce::String::repeatedString ("word ", 400), {});
    popup->setTextColour (juce::Colours::white);
    popup->setFont (LookResources::get().semiBoldFont);
    popup->showIn (parent);

    // The image has the parent's size, so its pixels share coordinates with the panel's bounds in
    // the parent. The black fill lets the brightness test pick out the white text and sign.
    juce::Image image (juce::Image::ARGB, 960, 558, true);
    {
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        parent.paintEntireComponent (g, true);
    }

    const auto panel = popup->getBounds();
    const auto isWhite = [&] (int x, int y) { return image.getPixelAt (x, y).getBrightness() > 0.5f; };
    const auto countWhite = [&] (Rect area)
    {
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += isWhite (x, y) ? 1 : 0;
        return count;
    };

    // The text runs on to the panel's bottom edge and stops there; nothing shows outside.
    EXPECT_EQ (countWhite ({ 0, 0, 960, panel.getY() }), 0);
    EXPECT_EQ (countWhite ({ 0, panel.getBottom(), 960, 558 - panel.getBottom() }), 0);
    EXPECT_EQ (countWhite ({ panel.getRight(), 0, 960 - panel.getRight(), 558 }), 0);
    // The 2000 characters need more lines than fit, so ink in the last ten rows shows that the
    // text is cut at the edge rather than shortened. The strip starts at 130, just right of the
    // message's left edge at 126.
    EXPECT_GT (countWhite ({ panel.getX() + 130, panel.getBottom() - 10, 100, 10 }), 0);

    // The sign sits left of the message at s = trunc(0.17 W) = 57, t = trunc(0.21 H) = 40,
    // l = trunc((126 - 57) / 2) = 34; the "!" is cut out of its middle.
    const auto signCentreX = panel.getX() + 34 + 57 / 2;
    // Three samples fix the sign: solid 15 pixels left of its centre, nothing 4 pixels left of its
    // edge, and a gap on the centre line where the mark is cut out.
    EXPECT_TRUE (isWhite (signCentreX - 15, panel.getY() + 40 + 50));
    EXPECT_FALSE (isWhite (panel.getX() + 34 - 4, panel.getY() + 40 + 50));
    EXPECT_FALSE (isWhite (signCentreX, panel.getY() + 40 + 8 + 57 / 2));
    delete popup;
}

// The height is the smaller of two limits: button height times its area fraction, and button width
// times its fraction divided by 0.55 per character. In the last case 25 x 0.9 = 22.5 wins over 84
// x 0.9 / 1.1 = 68.7.
TEST (TextButton, TextHeightFitsWidthAndHeight)
{
    struct Case
    {
        juce::String text;
        int width, height;
        float areaWidth, areaHeight, expected;
    };

    const Case cases[] = {
        // min (32 x 0.5, 109 x 0.7 / (2 x 0.55)) = 16
        { "OK", 109, 32, 0.7f, 0.5f, 16.0f },
        // Ten characters: the width limits, 109 x 0.7 / 5.5 = 13.87
        { "0123456789", 109, 32, 0.7f, 0.5f, 109.0f * 0.7f / 5.5f },
        { "OK", 84, 25, 0.9f, 0.9f, 22.5f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.text);
        VantrelNameButon button (c.text, {});
        button.setSize (c.width, c.height);
        button.setTextArea (c.areaWidth, c.areaHeight);
        EXPECT_NEAR (button.getTextHeight(), c.expected, 1.0e-4);
    }
}

TEST (TextButton, ColoursAndClicksFollowStateAndAccessibility)
{
    // All three buttons below add to this one counter, so the expected totals run on from block to
    // block: 1, 2, still 2 for the inactive button, then 3.
    int clicks = 0;
    VantrelNameButon button ("OK", [&] { ++clicks; });
    button.setTextColour (juce::Colour (0xFF6F7B80));

    // Unset, the held-down colour leaves the text colour while pressed.
    MouseDispatch::press (button);
    EXPECT_EQ (button.getCurrentTextColour(), juce::Colour (0xFF6F7B80));
    MouseDispatch::release (button);
    EXPECT_EQ (clicks, 1);

    button.setPressedTextColour (juce::Colour (0xFF484E51));
    MouseDispatch::press (button);
    EXPECT_EQ (button.getCurrentTextColour(), juce::Colour (0xFF484E51));
    MouseDispatch::release (button);
    EXPECT_EQ (button.getCurrentTextColour(), juce::Colour (0xFF6F7B80));

    // Inactive through an ancestor: no clicks, the held-down colour (here transparent).
    juce::Component parent;
    VantrelNameButon inactive ("OK", [&] { ++clicks; });
    parent.addAndMakeVisible (inactive);
    parent.setAccessible (false);
    MouseDispatch::click (inactive);
    EXPECT_EQ (clicks, 2);
    EXPECT_FALSE (inactive.isHeldDown());
    EXPECT_EQ (inactive.getCurrentTextColour(), juce::Colour (0x00000000));

    // Click on press reports at the press only.
    VantrelNameButon early ("OK", [&] { ++clicks; });
    early.setClickOnPress();
    MouseDispatch::press (early);
    EXPECT_EQ (clicks, 3);
    MouseDispatch::release (early);
    EXPECT_EQ (clicks, 3);
}
} // namespace
