#include "platform/FileDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace platform
{
juce::File showModalFileDialog (const FileDialogRequest& request)
{
#if JUCE_MODAL_LOOPS_PERMITTED
    juce::FileChooser chooser (request.title, request.startingFolder, request.filter, true);

    const auto chosen = request.mode == FileDialogMode::save ? chooser.browseForFileToSave (true)
                                                             : chooser.browseForFileToOpen();
    return chosen ? chooser.getResult() : juce::File();
#else
    juce::ignoreUnused (request);
    return {};
#endif
}

bool askToOverwriteFile (const juce::File& file)
{
#if JUCE_MODAL_LOOPS_PERMITTED
    // Worded as the framework's own save dialog words it, so the user meets one question.
    return juce::AlertWindow::showOkCancelBox (juce::MessageBoxIconType::WarningIcon,
                                               TRANS ("File already exists"),
                                               TRANS ("There's already a file called: FLNM").replace ("FLNM", file.getFullPathName())
                                                   + "\n\n" + TRANS ("Are you sure you want to overwrite it?"),
                                               TRANS ("Overwrite"),
                                               TRANS ("Cancel"));
#else
    juce::ignoreUnused (file);
    return false;
#endif
}
} // namespace platform
