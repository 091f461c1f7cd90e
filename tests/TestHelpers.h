#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

// Points HOME at a fresh temporary folder for the fixture's life, so that every
// processor a test creates writes its preset tree somewhere private.
class ScopedTempHome
{
public:
    ScopedTempHome()
        // A unique name, not the first free one: CTest runs tests in parallel processes, and
        // two of them could otherwise pick the same folder before either created it.
        : folder (juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile ("duskharrow-home-" + juce::Uuid().toString()))
    {
        folder.createDirectory();
        if (const char* old = std::getenv ("HOME"))
            previous = old;
        setHome (folder.getFullPathName());
    }

    ~ScopedTempHome()
    {
        setHome (previous);
        folder.deleteRecursively();
    }

    [[nodiscard]] const juce::File& getFolder() const noexcept { return folder; }
    [[nodiscard]] juce::File getDocuments() const { return folder.getChildFile ("Documents"); }

private:
    static void setHome (const juce::String& value)
    {
#if JUCE_WINDOWS
        _putenv_s ("HOME", value.toRawUTF8());
        _putenv_s ("USERPROFILE", value.toRawUTF8());
#else
        setenv ("HOME", value.toRawUTF8(), 1);
#endif
    }

    juce::File folder;
    juce::String previous;
};
