#include "platform/DocumentsFolder.h"

namespace platform
{
juce::File getUserDocumentsFolder()
{
    // JUCE asks the XDG user-dirs on Linux (else ~/Documents) and the shell on Windows.
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);

    if (documents.getFullPathName().isEmpty() || documents == juce::File ("/"))
        return {};

    return documents;
}
} // namespace platform
