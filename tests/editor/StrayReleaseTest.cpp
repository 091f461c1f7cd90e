#include "MouseDispatch.h"
#include "editor/LoadSaveButtonComponent.h"
#include "look/VantrelNameButon.h"
#include "look/VantrelSizeChanger.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>

namespace
{
// When a host closes the window while the button is held, the framework hands the release
// to whatever lies under the pointer in the next window: a release with no press of its own.
TEST (StrayRelease, AReleaseWithoutItsPressIsNoClick)
{
    std::atomic<int> sizeState { 0 };
    juce::Component editor;
    int nameClicks = 0, fieldClicks = 0;

    VantrelSizeChanger sizeToggle (&sizeState, editor, 960, 558);
    sizeToggle.setSize (30, 30);
    VantrelNameButon nameButton ("OK", [&] { ++nameClicks; });
    nameButton.setSize (60, 20);
    LoadSaveButtonComponent field ("Open", [&] { ++fieldClicks; });
    field.setSize (60, 20);

    struct Case
    {
        const char* name;
        juce::Component& target;
        std::function<int()> clicks;
    };
    const Case cases[] = {
        { "size toggle", sizeToggle, [&] { return sizeState.load(); } },
        { "name button", nameButton, [&] { return nameClicks; } },
        { "load/save button", field, [&] { return fieldClicks; } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.target.mouseUp (MouseDispatch::eventOn (c.target));
        EXPECT_EQ (c.clicks(), 0) << "a stray release clicked";

        MouseDispatch::click (c.target);
        EXPECT_EQ (c.clicks(), 1) << "a press and its release are one click";

        c.target.mouseUp (MouseDispatch::eventOn (c.target));
        EXPECT_EQ (c.clicks(), 1) << "a second release clicked again";
    }
}
} // namespace
