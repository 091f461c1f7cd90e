#pragma once

#include <juce_core/juce_core.h>

#include <mutex>
#include <utility>

// A string that the message thread and a host's own thread both read and write: the store
// and the editor on one side, the state saved and restored on the other. A juce::String
// copied while another thread assigns it can take a freed text, so every access holds a
// small lock and hands out a copy. Never on the audio thread.
class LockedString
{
public:
    LockedString() = default;
    explicit LockedString (juce::String initial) : text (std::move (initial)) {}

    [[nodiscard]] juce::String get() const
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return text;
    }

    void set (juce::String newText)
    {
        {
            const std::lock_guard<std::mutex> lock (mutex);
            std::swap (text, newText);
        }
        // The old text is released here, outside the lock.
    }

private:
    mutable std::mutex mutex;
    juce::String text;

    JUCE_DECLARE_NON_COPYABLE (LockedString)
};
