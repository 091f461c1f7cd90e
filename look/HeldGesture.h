#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

// The change gesture of one mouse press on a control. Its release ends it even when the
// control was disabled meanwhile (a mode switched by automation or a preset while the
// button is held), and so does the control's destruction: a host never sees a gesture
// begun and not ended. Message thread only.
class HeldGesture final
{
public:
    explicit HeldGesture (juce::ParameterAttachment& attachmentToUse) : attachment (attachmentToUse) {}

    ~HeldGesture()
    {
        if (held)
            attachment.endGesture();
    }

    void begin()
    {
        if (! held)
            attachment.beginGesture();
        held = true;
    }

    // Calls onMouseUp with 0 before the gesture ends; nothing without a press.
    void end (const std::function<void (float)>& onMouseUp)
    {
        if (! held)
            return;

        held = false;
        if (onMouseUp != nullptr)
            onMouseUp (0.0f);
        attachment.endGesture();
    }

    [[nodiscard]] bool isHeld() const noexcept { return held; }

private:
    juce::ParameterAttachment& attachment;
    bool held = false;

    JUCE_DECLARE_NON_COPYABLE (HeldGesture)
};
