#include "editor/VantrelCompressorAudioProcessorEditor.h"

#include "editor/MainCompressorComponent.h"
#include "editor/OpenGLDriverCheck.h"
#include "editor/RepaintPacer.h"
#include "editor/VantrelDbViewerComponent.h"
#include "engine/PluginProcessor.h"
#include "platform/WindowVisibility.h"

VantrelCompressorAudioProcessorEditor::VantrelCompressorAudioProcessorEditor (
    VantrelCompressorAudioProcessor& processorToUse)
    : juce::AudioProcessorEditor (processorToUse),
      audioProcessor (processorToUse)
{
    // A software driver composes the whole window for every frame, at several times the
    // cost of painting only what changed the ordinary way: on one, the window leaves OpenGL,
    // and once one window found such a driver, later ones never start a context.
    const auto keepOpenGL = keepSoftwareOpenGL.load();
    if (keepOpenGL || OpenGLDriverCheck::getLastSeenRasteriser() != OpenGLDriverCheck::Rasteriser::software)
    {
        if (! keepOpenGL)
        {
            driverCheck = std::make_unique<OpenGLDriverCheck> (
                [safe = juce::Component::SafePointer<VantrelCompressorAudioProcessorEditor> (this)]
                {
                    if (safe != nullptr)
                        safe->leaveSoftwareOpenGL();
                });
            openGLContext.setRenderer (driverCheck.get());
        }

        // Frames come only from repaints: continuously, the context renders as fast as the
        // driver lets it, and a software driver (or one that ignores the vertical blank)
        // does not hold it back.
        openGLContext.attachTo (*this);
        openGLContext.setContinuousRepainting (false);
    }

    mainPanel = std::make_unique<MainCompressorComponent> (audioProcessor, *this);
    addAndMakeVisible (*mainPanel);
    // Every control's timer repaints on its own beat; the pacer merges them into at most one
    // frame per display frame. The panel owns it (a raw pointer is what the framework takes).
    pacer = new RepaintPacer (*mainPanel);
    mainPanel->setCachedComponentImage (pacer);

    setSize (mainPanel->getCurrentWidth(), mainPanel->getCurrentHeight());
    startTimer (onScreenCheckIntervalMs);
}

VantrelCompressorAudioProcessorEditor::~VantrelCompressorAudioProcessorEditor()
{
    stopTimer();
    mainPanel.reset();
    openGLContext.detach();
}

void VantrelCompressorAudioProcessorEditor::leaveSoftwareOpenGL()
{
    if (! openGLContext.isAttached())
        return;

    openGLContext.detach();
    repaint();
}

bool VantrelCompressorAudioProcessorEditor::isWindowOnScreen() const
{
    auto* peer = getPeer();
    if (peer == nullptr)
        return true;

    return isShowing() && platform::isNativeWindowViewable (peer->getNativeHandle());
}

void VantrelCompressorAudioProcessorEditor::timerCallback()
{
    const auto onScreen = isWindowOnScreen();
    if (onScreen == wasOnScreen)
        return;

    wasOnScreen = onScreen;
    pacer->setHeld (! onScreen);
    if (auto* display = audioProcessor.getDbViewer())
        display->setWindowOnScreen (onScreen);
}

void VantrelCompressorAudioProcessorEditor::paint (juce::Graphics&) {}

void VantrelCompressorAudioProcessorEditor::resized()
{
    if (mainPanel != nullptr)
        mainPanel->setBounds (0, 0, getWidth(), getHeight());
}
