/*
 * Drives the real editor with pointer events from the X server and checks the preset bar, its two
 * lists, the refusal popup and the size toggle. FakeMouse sends the events over its own display
 * connection, while the message loop runs so that the editor can react. ClickThrough owns the
 * windows and plays one fixed sequence in which each step starts from the state the one before
 * left. Results are awaited with waitFor rather than after a fixed delay, and compared both with
 * the texts on the buttons and with the processor's state.
 */
#include "PresetBarClickThrough.h"

#include "editor/HeaederComponent.h"
#include "editor/MainCompressorComponent.h"
#include "editor/VantrelCompressorAudioProcessorEditor.h"
#include "editor/VantrelDbViewerComponent.h"
#include "engine/PluginProcessor.h"
#include "engine/PresetFileManager.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <iostream>
#include <memory>

namespace
{
void runMessageLoop (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

bool check (bool condition, const juce::String& what)
{
    // The condition is handed back, so callers write check (...) && ok: the check runs and prints
    // even after an earlier failure.
    std::cout << (condition ? "ok:     " : "FAILED: ") << what << std::endl;
    return condition;
}

// The pointer and its left button, driven through the XTest extension: the X server
// delivers these events as if a person moved the mouse.
class FakeMouse
{
public:
    FakeMouse() : display (XOpenDisplay (nullptr))
    {
        int eventBase = 0, errorBase = 0, major = 0, minor = 0;
        // The null test comes first, so the extension is queried only on an open display. The
        // other methods use the display without testing it, so isAvailable must be true before
        // they are called.
        available = display != nullptr && XTestQueryExtension (display, &eventBase, &errorBase, &major, &minor);
    }

    ~FakeMouse()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    [[nodiscard]] bool isAvailable() const noexcept { return available; }

    void moveTo (juce::Point<int> screenPosition)
    {
        // The -1 stands for the screen the pointer is already on, and the coordinates are absolute
        // there.
        XTestFakeMotionEvent (display, -1, screenPosition.x, screenPosition.y, CurrentTime);
        // Xlib buffers requests; without the flush the event could stay in this connection while
        // the loop below waits for its effect.
        XFlush (display);
        runMessageLoop (120);
    }

    void clickAt (juce::Point<int> screenPosition)
    {
        // Come in from a neighbouring pixel, so that the component sees the mouse enter.
        moveTo (screenPosition - juce::Point<int> (3, 3));
        // For a target of (100, 50) the pointer goes to (97, 47) first, which makes the second
        // move a real one even if it already stood on the target.
        moveTo (screenPosition);
        XTestFakeButtonEvent (display, 1, True, CurrentTime);
        XFlush (display);
        // The loop runs between press and release so that the editor handles the press before the
        // button comes up again.
        runMessageLoop (120);
        XTestFakeButtonEvent (display, 1, False, CurrentTime);
        XFlush (display);
        runMessageLoop (250);
    }

    // At the component's centre, where the X server has the window: the window manager may
    // still be moving it when the framework's own idea of its position is out of date.
    void click (const juce::Component& component)
    {
        auto* peer = component.getPeer();
        // A component that is in no window gets no click, and the step that waits for its effect
        // then times out.
        if (peer == nullptr)
            return;

        const auto handle = (::Window) (juce::pointer_sized_uint) peer->getNativeHandle();
        int x = 0, y = 0;
        ::Window child = 0;
        // Asks the server where the window's own origin lies on the root window, which leaves out
        // the frame around it. With the origin at (60, 70) and a centre at (100, 20) in the
        // window, the click goes to (160, 90).
        XTranslateCoordinates (display, handle, DefaultRootWindow (display), 0, 0, &x, &y, &child);

        const auto centre = peer->getComponent().getLocalPoint (&component, component.getLocalBounds().getCentre());
        clickAt ({ x + centre.x, y + centre.y });
    }

private:
    Display* display;
    bool available = false;
};

// Stands in for the host's window: holds the editor at its origin and is big enough for
// both sizes, so that the editor resizes itself inside it. (Resizing a top-level window
// here would race the window manager's answers, which no host's child window does.)
class HostWindow final : public juce::Component
{
public:
    explicit HostWindow (juce::Component& editor)
    {
        // The editor is only a child here and is not owned; ClickThrough keeps it and deletes it.
        addAndMakeVisible (editor);
        setSize (1248, 725);
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::black); }
};

// Waits for the window to take up a step: with OpenGL rendering in software, the message
// thread answers late.
template <typename Condition>
bool waitFor (Condition condition, int timeoutMilliseconds = 5000)
{
    // Counts 20 ms turns, 250 of them for the default, and not the clock: slow message handling
    // makes the real wait longer. A condition that already holds returns without waiting.
    for (auto waited = 0; ! condition() && waited < timeoutMilliseconds; waited += 20)
        runMessageLoop (20);

    // Asked once more, so the answer is the state at return, even when the last turn brought the
    // change. The condition runs many times and must not change anything.
    return condition();
}

class ClickThrough
{
public:
    // The processor and the grabber are held by reference and must outlive this object.
    ClickThrough (VantrelCompressorAudioProcessor& processorToUse, const WindowGrabber& grabToUse, juce::File folderToUse)
        : processor (processorToUse), grab (grabToUse), folder (std::move (folderToUse))
    {
    }

    ~ClickThrough()
    {
        // The host window goes first, while its child still exists, and then the editor. The loop
        // afterwards lets the closing messages through before the caller goes on.
        window.reset();
        editor.reset();
        runMessageLoop (200);
    }

    bool run()
    {
        if (! check (mouse.isAvailable(), "the X server offers XTest"))
            return false;

        // The size state is set before the editor is created, since the sequence expects to begin
        // at 960x558.
        processor.getSizeState() = 0;
        editor.reset (processor.createEditor());
        window = std::make_unique<HostWindow> (*editor);
        window->setTopLeftPosition (60, 40);
        window->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        window->setVisible (true);
        window->toFront (true);
        runMessageLoop (2000);
        waitFor ([this] { return editor->isShowing(); });

        // The sequence needs a processor whose preset is Bass Boss at the start; the names are
        // read from the bar's buttons.
        auto ok = check (name() == "Bass Boss" && folderName() == "Drum", "the bar opens on Bass Boss in Drum");

        mouse.click (bar().getPresetNameButton());
        ok = check (waitFor ([this] { return listsOpen(); }), "a click on the preset name opens both lists") && ok;
        ok = screenshot ("presets-lists-open-960x558") && ok;

        mouse.click (rowNamed (folderList(), "Other"));
        ok = check (waitFor ([this] { return rowTexts (fileList()).size() == 2; }) && listsOpen()
                        && rowTexts (fileList()).contains ("Yes Master"),
                    "choosing Other lists its two presets, the lists stay open")
             && ok;
        ok = screenshot ("presets-other-960x558") && ok;

        // Read before the click so that loading can be told from merely showing a name: Yes Master
        // has to bring a threshold other than the present one.
        const auto before = processor.getParameterList()[Treshold]->getValue();
        mouse.click (rowNamed (fileList(), "Yes Master"));
        ok = check (waitFor ([this] { return ! listsOpen(); }) && name() == "Yes Master" && folderName() == "Other",
                    "choosing Yes Master shows it in the bar and closes the lists")
             && ok;
        ok = check (processor.getSavedTargetFile() == "Yes Master"
                        && processor.getParameterList()[Treshold]->getValue() != before,
                    "Yes Master is loaded")
             && ok;
        ok = screenshot ("presets-yes-master-960x558") && ok;

        // Stepping goes on from the store's position, which a choice from the list leaves where
        // it was: the first step may land on the chosen preset itself.
        const juce::StringArray other { "Vocal Pressure", "Yes Master" };
        const auto treshold = [this] { return processor.getParameterList()[Treshold]->getValue(); };
        const auto beforeStep = treshold();
        mouse.click (bar().getNextButton());
        // The result is ignored on purpose. If the step lands on Yes Master itself, neither
        // threshold nor name changes, and running out after 1.5 s is no failure.
        waitFor ([&] { return treshold() != beforeStep || name() != "Yes Master"; }, 1500);
        const auto stepped = name();
        ok = check (other.contains (stepped) && stepped == processor.getSavedTargetFile(),
                    "the next arrow steps to " + stepped)
             && ok;
        mouse.click (bar().getPreviousButton());
        // Here the name must change, unlike in the step before, since the folder holds two presets
        // and stepping back has to reach the other one.
        ok = check (waitFor ([&] { return name() != stepped; }) && other.contains (name())
                        && name() == processor.getSavedTargetFile(),
                    "the previous arrow steps back to " + name())
             && ok;

        mouse.click (header().getSizeToggle());
        ok = check (waitFor ([this] { return editor->getBounds() == juce::Rectangle<int> (0, 0, 1248, 725); })
                        && processor.getSizeState() == 1,
                    "the size toggle enlarges the window to 1248x725")
             && ok;
        // The editor's bounds can be right before the rest has settled, so the header is looked at
        // half a second later.
        runMessageLoop (500);
        ok = check (header().getBounds() == juce::Rectangle<int> (0, 0, 1248, 117)
                        && name() == processor.getSavedTargetFile(),
                    "the header follows, the bar keeps its preset")
             && ok;

        mouse.click (bar().getFolderButton());
        ok = check (waitFor ([this] { return listsOpen(); }) && folderList().getHeight() == 85,
                    "at 1248x725 the lists open with larger rows")
             && ok;
        ok = screenshot ("presets-lists-open-1248x725") && ok;

        mouse.click (*processor.getDbViewer());
        ok = check (waitFor ([this] { return ! listsOpen(); }), "a press on the display closes the lists") && ok;

        // A save under a factory name, the file dialog answered at once: the refusal shows
        // until its OK is clicked.
        const auto refused = processor.getSavedTargetFile();
        // The replacement answers with the first preset file instead of opening a modal dialog,
        // which would hold up the sequence.
        processor.getPresetManager()->setFileDialog ([this] (const platform::FileDialogRequest&)
                                                     { return processor.getPresetManager()->getPresetFiles()[0]; });
        mouse.click (bar().getSaveButton());
        // The name must still be the one from before the save, so a refused save may not alter the
        // bar.
        ok = check (waitFor ([this] { return bar().getPopup() != nullptr; }) && name() == refused,
                    "saving under a factory name shows the refusal")
             && ok;
        ok = screenshot ("presets-refused-1248x725") && ok;
        // If no popup came there is nothing to click; the check above has already recorded that
        // failure.
        if (auto* popup = bar().getPopup())
            mouse.click (popup->getButton());
        ok = check (waitFor ([this] { return bar().getPopup() == nullptr; }), "its OK closes it") && ok;
        // The replacement captures this object, while the preset manager belongs to the processor
        // and lives on. The real dialog is put back before the object goes away.
        processor.getPresetManager()->setFileDialog (platform::showModalFileDialog);

        mouse.click (header().getSizeToggle());
        ok = check (waitFor ([this] { return editor->getBounds() == juce::Rectangle<int> (0, 0, 960, 558); })
                        && processor.getSizeState() == 0,
                    "a second click goes back to 960x558")
             && ok;
        ok = screenshot ("presets-back-960x558") && ok;
        return ok;
    }

private:
    [[nodiscard]] MainCompressorComponent& panel() const
    {
        // The cast to a reference throws if the processor made another kind of editor. The helpers
        // below start from here on each call and keep no pointers, so they need an open editor.
        return *dynamic_cast<VantrelCompressorAudioProcessorEditor&> (*editor).getMainPanel();
    }
    [[nodiscard]] HeaederComponent& header() const { return *panel().getHeader(); }
    [[nodiscard]] UserPresetPanelComponent& bar() const { return header().getPresetBar(); }
    [[nodiscard]] VantrelFileChooser& fileList() const { return *bar().getFileList(); }
    [[nodiscard]] VantrelDirectoryChooser& folderList() const { return *bar().getFolderList(); }
    // This is the text the user sees, not the processor's record; comparing it with
    // getSavedTargetFile shows whether the two agree.
    [[nodiscard]] juce::String name() const { return bar().getPresetNameButton().getButtonText(); }
    [[nodiscard]] juce::String folderName() const { return bar().getFolderButton().getButtonText(); }
    [[nodiscard]] bool listsOpen() const { return fileList().isVisible() && folderList().isVisible(); }

    template <typename List>
    static juce::StringArray rowTexts (const List& list)
    {
        // One text per row in row order, so a position in this array is also the row's number,
        // which rowNamed relies on.
        juce::StringArray texts;
        for (int i = 0; i < list.getNumRows(); ++i)
            texts.add (list.getRow (i)->getButtonText());
        return texts;
    }

    // A row that is not there is clicked as the list itself.
    template <typename List>
    static juce::Component& rowNamed (List& list, const juce::String& text)
    {
        // indexOf gives -1 for a text that is not in the list.
        auto* row = list.getRow (rowTexts (list).indexOf (text));
        return row != nullptr ? static_cast<juce::Component&> (*row) : list;
    }

    bool screenshot (const juce::String& name)
    {
        // Gives the last change time to be painted, as the grab shows what is on the screen.
        runMessageLoop (300);
        const auto image = grab (*editor);
        const auto file = folder.getChildFile (name + ".png");
        // A FileOutputStream appends to an existing file, so a picture from an earlier run is
        // deleted first.
        file.deleteFile();
        juce::FileOutputStream stream (file);
        return check (image.isValid() && stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream),
                      "wrote " + file.getFullPathName());
    }

    VantrelCompressorAudioProcessor& processor;
    const WindowGrabber& grab;
    juce::File folder;
    FakeMouse mouse;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
    std::unique_ptr<HostWindow> window;
};
} // namespace

bool runPresetBarClickThrough (VantrelCompressorAudioProcessor& processor,
                               const WindowGrabber& grab,
                               const juce::File& folder)
{
    // A local object, so its destructor closes the windows before the function returns, also when
    // run gives up early.
    ClickThrough clickThrough (processor, grab, folder);
    return clickThrough.run();
}
