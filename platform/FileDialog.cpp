#include "platform/FileDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>
#include <memory>
#include <optional>

namespace platform
{
namespace
{
std::atomic<int> dialogsShowing { 0 };
// Raised by each cancellation: a dialog that saw another value when it started ends.
std::atomic<unsigned> cancellations { 0 };

// How often a showing dialog looks whether it has been cancelled.
constexpr int cancelCheckIntervalMs = 10;

struct ShowingDialog
{
    ShowingDialog() noexcept { ++dialogsShowing; }
    ~ShowingDialog() { --dialogsShowing; }
    ShowingDialog (const ShowingDialog&) = delete;
    ShowingDialog& operator= (const ShowingDialog&) = delete;
};
} // namespace

juce::File showModalFileDialog (const FileDialogRequest& request)
{
#if JUCE_MODAL_LOOPS_PERMITTED
    const ShowingDialog showing;
    const auto cancellationsAtStart = cancellations.load();

    // Launched and then waited for, instead of the chooser's own modal loop, so that a host
    // closing the window or the plug-in meanwhile can end it: destroying the chooser closes
    // the dialog, whether the framework's own or a system dialog in another process.
    auto chooser = std::make_unique<juce::FileChooser> (request.title, request.startingFolder, request.filter, true);
    const auto flags = juce::FileBrowserComponent::canSelectFiles
                       | (request.mode == FileDialogMode::save
                              ? juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::warnAboutOverwriting
                              : juce::FileBrowserComponent::openMode);

    const auto chosen = std::make_shared<std::optional<juce::File>>();
    chooser->launchAsync (flags, [chosen] (const juce::FileChooser& finished) { *chosen = finished.getResult(); });

    const auto isCancelled = [&] { return cancellations.load() != cancellationsAtStart; };
    while (! chosen->has_value() && ! isCancelled())
        if (! juce::MessageManager::getInstance()->runDispatchLoopUntil (cancelCheckIntervalMs))
            break;

    chooser.reset();
    return chosen->has_value() && ! isCancelled() ? **chosen : juce::File();
#else
    juce::ignoreUnused (request);
    return {};
#endif
}

bool askToOverwriteFile (const juce::File& file)
{
#if JUCE_MODAL_LOOPS_PERMITTED
    // Counted as a dialog, so that a close of the window or the plug-in ends it and waits for it.
    const ShowingDialog showing;
    const auto cancellationsAtStart = cancellations.load();
    // Worded as the framework's own save dialog words it, so the user meets one question.
    const auto replace = juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::WarningIcon,
                                               TRANS ("File already exists"),
                                               TRANS ("There's already a file called: FLNM").replace ("FLNM", file.getFullPathName())
                                                   + "\n\n" + TRANS ("Are you sure you want to overwrite it?"),
                                               TRANS ("Overwrite"),
                                               TRANS ("Cancel"));
    return replace && cancellations.load() == cancellationsAtStart;
#else
    juce::ignoreUnused (file);
    return false;
#endif
}

void cancelFileDialogs() noexcept
{
    ++cancellations;
}

int getNumFileDialogsShowing() noexcept
{
    return dialogsShowing.load();
}
} // namespace platform
