#include "platform/WindowHolds.h"

#include "platform/FileDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <chrono>
#include <thread>

namespace platform
{
namespace
{
void endModalStates()
{
    // Ending one modal state may start another (a dialog's own question, say): bounded.
    for (int attempts = 0; attempts < 64; ++attempts)
    {
        auto* modal = juce::Component::getCurrentlyModalComponent();
        if (modal == nullptr)
            return;

        // A label being edited is modal: its editor goes, with the typed text.
        if (auto* label = dynamic_cast<juce::Label*> (modal))
            label->hideEditor (true);

        if (juce::Component::getCurrentlyModalComponent() == modal)
            modal->exitModalState (0);
    }
}
} // namespace

void releaseWindowHolds()
{
    cancelFileDialogs();

    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    if (messageManager == nullptr)
        return;

    if (messageManager->isThisTheMessageThread())
    {
        endModalStates();
        return;
    }

    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds (2);
    while (getNumFileDialogsShowing() > 0 && std::chrono::steady_clock::now() < giveUpAt)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
}
} // namespace platform
