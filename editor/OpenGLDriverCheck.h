#pragma once

#include <juce_opengl/juce_opengl.h>

#include <atomic>
#include <functional>

// Finds out, each time an OpenGL context starts, whether its driver rasterises in
// software. Set as the context's renderer before it is attached; draws nothing itself.
class OpenGLDriverCheck final : public juce::OpenGLRenderer
{
public:
    // onSoftwareDriver: called later on the message thread; it may have to find out
    // whether its target still exists.
    explicit OpenGLDriverCheck (std::function<void()> onSoftwareDriver);

    enum class Rasteriser
    {
        unknown,
        hardware,
        software
    };

    // What the last context to start in this process ran on; any thread. The driver stays
    // the same for the process's life, and starting a context only to leave it costs a
    // software driver a framebuffer that it never gives back: later windows ask here first.
    [[nodiscard]] static Rasteriser getLastSeenRasteriser() noexcept { return lastSeen.load(); }

    // The name that GL_RENDERER gives: Mesa's llvmpipe, softpipe and swrast, SwiftShader,
    // the Windows GDI and Basic Render drivers.
    [[nodiscard]] static bool isSoftwareRenderer (const juce::String& rendererName);

    // OpenGL thread.
    void newOpenGLContextCreated() override;
    void renderOpenGL() override {}
    void openGLContextClosing() override {}

private:
    static inline std::atomic<Rasteriser> lastSeen { Rasteriser::unknown };

    const std::function<void()> onSoftwareDriver;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OpenGLDriverCheck)
};
