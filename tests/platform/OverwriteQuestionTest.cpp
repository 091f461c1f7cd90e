#include "platform/FileDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace
{
class FunctionTimer final : public juce::Timer
{
public:
    explicit FunctionTimer (std::function<void()> f) : tick (std::move (f)) {}
    void timerCallback() override { tick(); }

private:
    std::function<void()> tick;
};

// The question runs its own modal loop; a timer inside that loop reads it and clicks a button.
// Its window needs a window manager: CTest runs it once more through run-with-window-manager.sh.
TEST (OverwriteQuestion, AsksAsTheSaveDialogDoesAndAnswersWithTheButton)
{
    if (std::getenv ("DUSKHARROW_OWN_SCREEN") == nullptr)
        GTEST_SKIP() << "needs a window manager";

    const auto file = juce::File::getSpecialLocation (juce::File::tempDirectory).getChildFile ("Folder/My Kick.vntco");

    for (const bool overwrite : { true, false })
    {
        SCOPED_TRACE (overwrite ? "Overwrite" : "Cancel");
        juce::String title, message;
        juce::StringArray buttons;
        int ticks = 0;

        FunctionTimer answer ([&] {
            auto* alert = dynamic_cast<juce::AlertWindow*> (juce::Component::getCurrentlyModalComponent());
            if (alert == nullptr || alert->getNumButtons() == 0)
            {
                if (++ticks > 250)
                    answer.stopTimer();
                return;
            }

            answer.stopTimer();
            title = alert->getName();
            message = alert->getDescription(); // the title, ". " and the message
            for (auto* child : alert->getChildren())
                if (auto* button = dynamic_cast<juce::TextButton*> (child))
                    buttons.add (button->getButtonText());

            // A button not there clicks nothing, and the answer below stays unset.
            if (buttons.contains (overwrite ? "Overwrite" : "Cancel"))
                alert->triggerButtonClick (overwrite ? "Overwrite" : "Cancel");
            else
                alert->exitModalState (overwrite ? 0 : 1);
        });
        answer.startTimer (20);

        EXPECT_EQ (platform::askToOverwriteFile (file), overwrite);
        EXPECT_EQ (title, "File already exists");
        EXPECT_EQ (message, "File already exists. There's already a file called: " + file.getFullPathName() + "\n\nAre you sure you want to overwrite it?");
        EXPECT_EQ (buttons, (juce::StringArray { "Overwrite", "Cancel" }));
    }
}
} // namespace
