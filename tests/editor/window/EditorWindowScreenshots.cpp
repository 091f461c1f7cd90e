// Opens the editor in a real window on the X screen, with its OpenGL context, while an
// audio thread feeds the processor, and writes what the screen shows at both window
// sizes as PNG files into the folder given as the first argument. Exits non-zero when
// the window does not come up at its size, shows a blank picture or a history that
// does not move.

#include "../BlockFeeder.h"
#include "AutoModeScene.h"
#include "FaderAndGainScene.h"
#include "HiddenWindowScene.h"
#include "KnobRowScene.h"
#include "LifetimeScene.h"
#include "PresetBarClickThrough.h"
#include "ReopenScene.h"
#include "TestHelpers.h"
#include "windows/PresetBarTexts.h"

#include "editor/VantrelCompressorAudioProcessorEditor.h"
#include "editor/HeaederComponent.h"
#include "editor/LoadSaveButtonComponent.h"
#include "editor/MainCompressorComponent.h"
#include "editor/UserPresetPanelComponent.h"
#include "editor/VantrelDbViewerComponent.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>
#include <set>
#include <thread>

namespace
{
constexpr double sampleRate = 44100.0;
// At 44.1 kHz a block lasts 512 / 44100 s, about 11.6 ms of audio.
constexpr int blockSize = 512;
// Faster than real time, so that a few seconds fill the shortest history.
constexpr double speedUp = 8.0;

// The level swells and falls every few seconds of audio so that the history has a shape.
float swellingLevel (long block)
{
    // Time comes from the block number and not from a clock, so the same block has the same level
    // in every run. At 0.75 s the swell peaks: 0.05 + 0.6 = 0.65.
    const auto audioSeconds = (double) block * blockSize / sampleRate;
    const auto swell = 0.5 + 0.5 * std::sin (2.0 * juce::MathConstants<double>::pi * audioSeconds / 3.0);
    // A burst of 0.25 s every 1.7 s. Against the 3 s swell the pattern repeats only after 51 s, so
    // a scrolling history does not soon look the same again.
    const auto burst = std::fmod (audioSeconds, 1.7) < 0.25 ? 1.0 : 0.0;
    // The three parts add up to at most 1.0, so the limit only guards against rounding.
    return (float) juce::jlimit (0.0, 1.0, 0.05 + 0.6 * swell * swell + 0.35 * burst);
}

// What the X screen shows inside the window's rectangle: the pixels a person would see,
// whatever drew them (the OpenGL context renders into a child window of its own).
class ScreenGrabber
{
public:
    // XOpenDisplay gives null when no X server answers, so ask isOpen() before the first grab. The
    // object owns the connection and closes it at its end: hand it on by reference.
    ScreenGrabber() : display (XOpenDisplay (nullptr)) {}
    ~ScreenGrabber()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }

    [[nodiscard]] bool isOpen() const noexcept { return display != nullptr; }

    // Returns an invalid image when the window has no peer, cannot be located or cannot be read;
    // callers test isValid().
    [[nodiscard]] juce::Image grab (const juce::Component& window) const
    {
        auto* peer = window.getPeer();
        if (peer == nullptr)
            return {};

        // On X11 the native handle is the window's id carried in a pointer, hence the cast by way
        // of an integer.
        const auto handle = (::Window) (juce::pointer_sized_uint) peer->getNativeHandle();
        const auto root = DefaultRootWindow (display);
        // Waits until the server has processed what this connection has sent so far.
        XSync (display, False);

        int x = 0, y = 0;
        ::Window child = 0;
        // Turns the window's top left corner into screen coordinates, as the picture is read from
        // the root window, which includes child windows. Whatever covers the window would be in it
        // too, and the whole rectangle has to lie on the screen.
        if (! XTranslateCoordinates (display, handle, root, 0, 0, &x, &y, &child))
            return {};

        // The component's size is taken as a size in screen pixels, which holds at a display scale
        // of 1.
        const auto width = window.getWidth(), height = window.getHeight();
        auto* xImage = XGetImage (display, root, x, y, (unsigned) width, (unsigned) height, AllPlanes, ZPixmap);
        if (xImage == nullptr)
            return {};

        juce::Image image (juce::Image::RGB, width, height, false);
        const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
            {
                // The pixel is read as 0xRRGGBB: 0x484E51 gives red 72, green 78 and blue 81. This
                // needs a visual with eight bits per channel in that order.
                const auto p = XGetPixel (xImage, column, row);
                pixels.setPixelColour (column, row, juce::Colour ((juce::uint8) ((p >> 16) & 0xFF),
                                                                  (juce::uint8) ((p >> 8) & 0xFF),
                                                                  (juce::uint8) (p & 0xFF)));
            }

        // Frees the pixel data along with the structure; the image already holds its own copy.
        XDestroyImage (xImage);
        return image;
    }

private:
    Display* display;
};

int countDistinctColours (const juce::Image& image, juce::Rectangle<int> area)
{
    std::set<juce::uint32> colours;
    for (int y = area.getY(); y < area.getBottom(); y += 2)
        for (int x = area.getX(); x < area.getRight(); x += 2)
            colours.insert (image.getPixelAt (x, y).getARGB());
    return (int) colours.size();
}

// Looks at every pixel, unlike the colour count, because the caller compares the result with a
// share of the whole area.
int countDifferentPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return count;
}

// Timers, repaints and asynchronous callbacks run on this thread, so waiting has to happen inside
// the loop; a sleep would hold them all up.
void runMessageLoop (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// Returns the condition so that callers can chain it. The line is flushed at once, so it is still
// there if a later step crashes.
bool check (bool condition, const juce::String& what)
{
    std::cout << (condition ? "ok:     " : "FAILED: ") << what << std::endl;
    return condition;
}

// The Windows window test holds the DLL's preset bar to the table this rendering is held to.
bool checkPresetBarTexts (juce::Component& window, const juce::Image& picture)
{
    // A window of another type leaves both pointers null, and the check below reports that and
    // returns before either is used.
    auto* editor = dynamic_cast<VantrelCompressorAudioProcessorEditor*> (&window);
    auto* panel = editor != nullptr ? editor->getMainPanel() : nullptr;
    if (! check (panel != nullptr && panel->getHeader() != nullptr, "the window has a preset bar"))
        return false;
    auto* bar = &panel->getHeader()->getPresetBar();

    // Same order as presetBarTexts, since both are read with one index. A new row in the table
    // needs its component here as well.
    const juce::Component* shown[] = { &bar->getFolderButton(), &bar->getPresetNameButton(), &bar->getOpenButton(),
                                       &bar->getSaveButton(), &bar->getCaption() };
    auto ok = true;
    for (size_t i = 0; i < std::size (presetBarTexts); ++i)
    {
        const auto& text = presetBarTexts[i];
        // A component's bounds are relative to its parent, while table and picture count from the
        // window's corner.
        const auto bounds = window.getLocalArea (shown[i]->getParentComponent(), shown[i]->getBounds());
        // The lambda turns brightness from 0..1 into whole levels from 0 to 255 for the
        // measurement.
        const auto letters = measureLetters (text.box, text.rim, [&picture] (int x, int y)
                                             { return (int) (picture.getPixelAt (x, y).getPerceivedBrightness() * 255.0f); });
        ok = check (bounds == juce::Rectangle<int> (text.box.x, text.box.y, text.box.width, text.box.height)
                        && letters.columns == text.letters.columns && letters.rows == text.letters.rows,
                    juce::String ("preset bar text ") + text.what + " covers " + juce::String (letters.columns)
                        + " columns and " + juce::String (letters.rows) + " rows in " + bounds.toString())
             && ok;
    }
    return ok;
}

// Opens the window at the size that sizeState gives, lets it run, writes its picture.
bool showWindow (VantrelCompressorAudioProcessor& processor,
                 const ScreenGrabber& grabber,
                 int sizeState,
                 int expectedWidth,
                 int expectedHeight,
                 const juce::File& folder)
{
    // The size is set before the editor is created, so that the window opens with it.
    processor.getSizeState() = sizeState;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    editor->setTopLeftPosition (60, 40);
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);
    editor->toFront (true);

    // Gives the window time to appear and the display time to draw before the first picture is
    // taken.
    runMessageLoop (2500);

    const auto name = juce::String (expectedWidth) + "x" + juce::String (expectedHeight);
    auto ok = check (editor->getWidth() == expectedWidth && editor->getHeight() == expectedHeight,
                     "window is " + name + " for Size_State " + juce::String (sizeState));
    ok = check (editor->isShowing(), "window " + name + " is on the screen") && ok;

    const auto first = grabber.grab (*editor);
    ok = check (first.isValid(), "screen grab of the " + name + " window") && ok;
    if (! first.isValid())
        return false;

    const auto file = folder.getChildFile ("editor-" + name + ".png");
    // A file stream opens an existing file at its end, so without this the new picture would be
    // appended to the one from an earlier run.
    file.deleteFile();
    {
        juce::FileOutputStream stream (file);
        juce::PNGImageFormat png;
        ok = check (stream.openedOk() && png.writeImageToStream (first, stream), "wrote " + file.getFullPathName())
             && ok;
    }

    const auto displayArea = processor.getDbViewer()->getBoundsInParent();
    ok = check (countDistinctColours (first, first.getBounds()) > 8, "the " + name + " window is not blank") && ok;
    ok = check (countDistinctColours (first, displayArea) > 8, "the " + name + " display shows levels") && ok;

    // The table's boxes are pixel positions in the small window and fit no other size.
    if (sizeState == 0)
        ok = checkPresetBarTexts (*editor, first) && ok;

    runMessageLoop (500);
    const auto second = grabber.grab (*editor);
    // A failed second grab counts as no movement, so the check below fails instead of comparing
    // with an invalid image.
    const auto moved = second.isValid() ? countDifferentPixels (first, second, displayArea) : 0;
    // At least a fiftieth of the display has to change: an area of 900 by 200 pixels, for example,
    // needs more than 3600.
    ok = check (moved > displayArea.getWidth() * displayArea.getHeight() / 50,
                "the " + name + " history moves (" + juce::String (moved) + " pixels changed in 0.5 s)")
         && ok;
    ok = (second.isValid() && checkFaderAndGainSections (*editor, first, second, name)) && ok;

    // Each window is gone, and its remaining messages handled, before the caller opens the next
    // one.
    editor.reset();
    runMessageLoop (200);
    return ok;
}
} // namespace

int main (int argc, char** argv)
{
    // getChildFile() takes an absolute path as it stands, so the argument may be relative or
    // absolute.
    const auto folder = argc > 1 ? juce::File (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]))
                                 : juce::File::getCurrentWorkingDirectory();
    folder.createDirectory();

    // Declared before everything that uses the framework, and therefore destroyed last.
    const juce::ScopedJuceInitialiser_GUI juce;
    const ScopedTempHome home;

    const ScreenGrabber grabber;
    if (! grabber.isOpen())
    {
        std::cerr << "no X display" << std::endl;
        return 1;
    }

    auto ok = true;
    {
        // The inner block ends the processor's life while the framework and the temporary home
        // still exist.
        VantrelCompressorAudioProcessor processor;
        auto& screenSpeed = *processor.getParameterList()[ScreenSpeed];
        // The parameter takes normalised values, so the 325 is converted through its own range
        // first.
        screenSpeed.setValueNotifyingHost (screenSpeed.convertTo0to1 (325.0f));
        processor.setPlayConfigDetails (2, 2, sampleRate, blockSize);

        // Declared after the processor, so it is destroyed first and never outlives the object it
        // feeds.
        const LiveAudio audio (processor, sampleRate, blockSize, speedUp, swellingLevel);
        // The history gathers while no window is open, and shows when one opens.
        runMessageLoop (1000);

        // The scenes share one processor, so each starts from what the earlier ones left behind.
        // Every call stands to the left of ok, so one failure does not keep the later scenes from
        // running.
        ok = showWindow (processor, grabber, 0, 960, 558, folder) && ok;
        ok = showWindow (processor, grabber, 1, 1248, 725, folder) && ok;
        ok = showKnobRow (processor, [&grabber] (const juce::Component& window) { return grabber.grab (window); }, folder)
             && ok;
        ok = runAutoModeScene (processor, folder, [&grabber] (const juce::Component& window) { return grabber.grab (window); })
             && ok;
        ok = runPresetBarClickThrough (processor, [&grabber] (const juce::Component& window) { return grabber.grab (window); }, folder)
             && ok;
        ok = runLifetimeScene (processor) && ok;
        ok = runHiddenWindowScene (processor) && ok;
        ok = runReopenScene (processor) && ok;
    }

    std::cout << (ok ? "all checks passed" : "some checks FAILED") << std::endl;
    return ok ? 0 : 1;
}
