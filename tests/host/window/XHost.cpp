/*
 * Makes the editor's parent window, plays a host's event loop, fakes the pointer and looks at the
 * window tree, all over one X connection of its own. Requests that the plug-in's connection
 * depends on end with XSync, so that the server has carried them out on return. The error count is
 * shared by the whole process, because Xlib has one error handler for all connections.
 */
#include "XHost.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace
{
std::atomic<Display*> hostDisplay { nullptr };
std::atomic<int> pluginErrors { 0 };

// Xlib's default handler would end the process: a host that keeps it does.
int countingHandler (Display* display, XErrorEvent*)
{
    // The display given to countPluginErrors is exempt; an error on another connection counts as
    // the plug-in's.
    if (display != hostDisplay.load())
        ++pluginErrors;
    return 0;
}

void sleepFor (int milliseconds)
{
    std::this_thread::sleep_for (std::chrono::milliseconds (milliseconds));
}

bool hasTitle (Display* display, Window window, const std::string& title)
{
    // The title may come as UTF8_STRING, which XFetchName does not read.
    XTextProperty name {};
    if (XGetWMName (display, window, &name) == 0 || name.value == nullptr)
        return false;
    const auto found = title == std::string (reinterpret_cast<const char*> (name.value), name.nitems);
    XFree (name.value);
    return found;
}

// Depth counts the levels below the children: 0 looks at the children alone, and 2 from the root
// window reaches three levels, so a title inside a window manager's frame is found.
bool findTitled (Display* display, Window parent, const std::string& title, int depth)
{
    Window root = 0, parentOfParent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree (display, parent, &root, &parentOfParent, &children, &count) == 0)
        return false;

    auto found = false;
    for (unsigned int i = 0; i < count && ! found; ++i)
        found = hasTitle (display, children[i], title) || (depth > 0 && findTitled (display, children[i], title, depth - 1));
    if (children != nullptr)
        XFree (children);
    return found;
}
} // namespace

XHost::XHost() : display (XOpenDisplay (nullptr)) {}

XHost::~XHost()
{
    if (display != nullptr)
        XCloseDisplay (display);
}

Window XHost::createWindow()
{
    const auto window = XCreateSimpleWindow (display, DefaultRootWindow (display), 40, 40, 1300, 800, 0, 0, 0);
    XStoreName (display, window, "Duskharrow test host");
    XMapRaised (display, window);
    // Without the sync the plug-in could use the window's id on its own connection before the
    // server has made the window.
    XSync (display, False);
    return window;
}

void XHost::destroyWindow (Window window)
{
    XDestroyWindow (display, window);
    XSync (display, False);
}

void XHost::idle (VstInstance& plugin, int milliseconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds (milliseconds);
    while (std::chrono::steady_clock::now() < until)
    {
        while (XPending (display) > 0)
        {
            XEvent event;
            XNextEvent (display, &event);
        }
        plugin.dispatch (effEditIdle);
        sleepFor (10);
    }
}

void XHost::moveTo (Window window, int x, int y)
{
    int screenX = 0, screenY = 0;
    Window child = 0;
    // XTest takes screen coordinates: for a window whose inside starts at (40, 40), the point
    // (235, 521) becomes (275, 561).
    XTranslateCoordinates (display, window, DefaultRootWindow (display), x, y, &screenX, &screenY, &child);
    XTestFakeMotionEvent (display, DefaultScreen (display), screenX, screenY, CurrentTime);
    XSync (display, False);
}

// Acts where the pointer is, so moveTo comes first; the button stays down until a call with false.
void XHost::button (bool pressed)
{
    XTestFakeButtonEvent (display, 1, pressed ? True : False, CurrentTime);
    XSync (display, False);
}

int XHost::childWindowsWithin (Window window, int withinMs)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds (withinMs);
    for (;;)
    {
        XSync (display, False);
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        XQueryTree (display, window, &root, &parent, &children, &count);
        if (children != nullptr)
            XFree (children);
        // Tested after the query, so that even a limit of 0 ms gives one answer.
        if (count == 0 || std::chrono::steady_clock::now() >= until)
            return (int) count;
        sleepFor (10);
    }
}

bool XHost::hasTopLevelTitled (const std::string& title)
{
    // A window manager puts each top level inside a frame of its own.
    return findTitled (display, DefaultRootWindow (display), title, 2);
}

void XHost::countPluginErrors()
{
    // The display and the zero are in place before this call installs the handler that uses them.
    hostDisplay = display;
    pluginErrors = 0;
    XSetErrorHandler (countingHandler);
}

int XHost::getPluginErrors() noexcept
{
    return pluginErrors.load();
}
