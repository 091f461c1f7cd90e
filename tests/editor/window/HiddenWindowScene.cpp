#include "HiddenWindowScene.h"
#include "WindowTestSupport.h"

#include "editor/MainCompressorComponent.h"
#include "editor/RepaintPacer.h"
#include "editor/VantrelCompressorAudioProcessorEditor.h"
#include "editor/VantrelDbViewerComponent.h"
#include "engine/PluginProcessor.h"

#include <X11/Xlib.h>

#include <functional>
#include <memory>

namespace
{
// Long enough for the window to notice that it left or came back onto the screen.
constexpr int settleMs = 400;

void runMessageLoop (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// A host's window, on a connection of its own, that the editor is embedded in.
class HostWindow
{
public:
    HostWindow() : display (XOpenDisplay (nullptr))
    {
        if (display == nullptr)
            return;
        window = XCreateSimpleWindow (display, DefaultRootWindow (display), 80, 60, 1300, 800, 0, 0, 0);
        show (true);
    }

    ~HostWindow()
    {
        if (display == nullptr)
            return;
        XDestroyWindow (display, window);
        XCloseDisplay (display);
    }

    [[nodiscard]] bool isOpen() const noexcept { return display != nullptr; }
    [[nodiscard]] void* getHandle() const noexcept { return (void*) (juce::pointer_sized_uint) window; }

    void show (bool shouldShow)
    {
        if (shouldShow)
            XMapRaised (display, window);
        else
            XUnmapWindow (display, window);
        XSync (display, False);
    }

    HostWindow (const HostWindow&) = delete;
    HostWindow& operator= (const HostWindow&) = delete;

private:
    Display* display = nullptr;
    ::Window window = 0;
};

struct Hiding
{
    const char* what;
    std::function<void (bool show)> apply;
};

// Frames the window asked for while it was off screen, then whether it came back with a frame
// and a display that had kept recording.
bool checkHiding (VantrelCompressorAudioProcessorEditor& editor, VantrelDbViewerComponent& display, const Hiding& hiding)
{
    const auto* pacer = dynamic_cast<const RepaintPacer*> (editor.getMainPanel()->getCachedComponentImage());
    if (pacer == nullptr)
        return check (false, juce::String (hiding.what) + ": the main panel has its pacer");

    hiding.apply (false);
    // The window finds out within a check interval; then it must stay quiet.
    runMessageLoop (settleMs);
    const auto framesBefore = pacer->getFramesHandedOn();
    const auto pointBefore = display.outputHistory[0]->getNextSample();
    runMessageLoop (1000);
    const auto framesHidden = pacer->getFramesHandedOn() - framesBefore;
    const auto pointHidden = display.outputHistory[0]->getNextSample();

    hiding.apply (true);
    const auto framesShown = pacer->getFramesHandedOn();
    runMessageLoop (settleMs);
    // A sanitizer's build may take longer to find the window back on screen.
    for (int waited = 0; waited < 3000 && pacer->getFramesHandedOn() == framesShown; waited += 50)
        runMessageLoop (50);

    const juce::String what (hiding.what);
    auto ok = check (framesHidden == 0, what + ": no frame asked for in 1 s off screen (" + juce::String (framesHidden) + ")");
    ok = check (pointHidden != pointBefore, what + ": the history kept recording") && ok;
    return check (pacer->getFramesHandedOn() > framesShown, what + ": a frame once the window is back") && ok;
}
} // namespace

bool runHiddenWindowScene (VantrelCompressorAudioProcessor& processor)
{
    auto& display = *processor.getDbViewer();
    auto ok = true;

    // Embedded in a host's window that the host unmaps: the editor's own window stays mapped.
    {
        HostWindow host;
        if (! check (host.isOpen(), "a host window"))
            return false;

        processor.getSizeState() = 0;
        std::unique_ptr<VantrelCompressorAudioProcessorEditor> editor (
            dynamic_cast<VantrelCompressorAudioProcessorEditor*> (processor.createEditor()));
        editor->setVisible (true);
        editor->addToDesktop (0, host.getHandle());
        runMessageLoop (1500);
        ok = checkHiding (*editor, display, { "host window unmapped", [&host] (bool show) { host.show (show); } }) && ok;
        editor.reset();
        runMessageLoop (200);
    }

    // A window of its own, minimised, then hidden.
    {
        std::unique_ptr<VantrelCompressorAudioProcessorEditor> editor (
            dynamic_cast<VantrelCompressorAudioProcessorEditor*> (processor.createEditor()));
        editor->setTopLeftPosition (60, 40);
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);
        runMessageLoop (1500);
        auto& window = *editor;
        ok = checkHiding (window, display, { "window minimised", [&window] (bool show) {
                              window.getPeer()->setMinimised (! show);
                              if (show)
                                  window.toFront (false);
                          } })
             && ok;
        ok = checkHiding (window, display, { "editor hidden", [&window] (bool show) { window.setVisible (show); } }) && ok;
        editor.reset();
        runMessageLoop (200);
    }

    return ok;
}
