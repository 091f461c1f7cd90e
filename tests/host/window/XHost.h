#pragma once

#include "../VstInstance.h"

#include <X11/Xlib.h>

#include <string>

// The window side of a host on its own X connection: the windows it gives the plug-in's
// editor, the pointer it moves over them (XTest, as a person's clicks arrive), and a count of
// the X errors the plug-in's own connection raises. Calls are made on the thread that owns it.
class XHost
{
public:
    XHost();
    ~XHost();

    XHost (const XHost&) = delete;
    XHost& operator= (const XHost&) = delete;

    [[nodiscard]] bool isOpen() const noexcept { return display != nullptr; }

    // A mapped top-level window for the editor, and its destruction, as a host closes it.
    [[nodiscard]] Window createWindow();
    void destroyWindow (Window window);

    // Calls effEditIdle every 10 ms for the given time, as a host's user-interface loop does.
    void idle (VstInstance& plugin, int milliseconds);

    // The pointer at a point of the window (its own coordinates), pressed or released.
    void moveTo (Window window, int x, int y);
    void button (bool pressed);

    // Windows that something (the editor) keeps inside the given one, after the X server has
    // done all that was asked of it so far; polled for up to `withinMs`, with no call into
    // the plug-in meanwhile.
    [[nodiscard]] int childWindowsWithin (Window window, int withinMs);

    // Whether a top-level window with this title shows on the screen.
    [[nodiscard]] bool hasTopLevelTitled (const std::string& title);

    // Errors that connections other than the host's own raised since the counter was set up.
    void countPluginErrors();
    [[nodiscard]] static int getPluginErrors() noexcept;

private:
    Display* display = nullptr;
};
