/*
 * Matches the driver's GL_RENDERER name against known software rasterisers, publishes the verdict
 * for the whole process and, on a match, posts the callback to the message thread.
 */
#include "editor/OpenGLDriverCheck.h"

OpenGLDriverCheck::OpenGLDriverCheck (std::function<void()> callback) : onSoftwareDriver (std::move (callback)) {}

bool OpenGLDriverCheck::isSoftwareRenderer (const juce::String& rendererName)
{
    for (const auto* marker : { "llvmpipe", "softpipe", "software rasterizer", "swiftshader", "gdi generic",
                                "basic render driver" })
        if (rendererName.containsIgnoreCase (marker))
            return true;

    return false;
}

void OpenGLDriverCheck::newOpenGLContextCreated()
{
    // glGetString gives null when no context is current; lastSeen then keeps its earlier value.
    const auto* name = reinterpret_cast<const char*> (juce::gl::glGetString (juce::gl::GL_RENDERER));
    if (name == nullptr)
        return;

    const auto software = isSoftwareRenderer (juce::String::fromUTF8 (name));
    lastSeen.store (software ? Rasteriser::software : Rasteriser::hardware);
    // The queued copy of the callback can run after this object is gone.
    if (software && onSoftwareDriver != nullptr)
        juce::MessageManager::callAsync (onSoftwareDriver);
}
