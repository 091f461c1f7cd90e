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
} // namespace platform
