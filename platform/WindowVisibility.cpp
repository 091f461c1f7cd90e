#include "platform/WindowVisibility.h"

#include <juce_core/juce_core.h>

#if JUCE_LINUX || JUCE_BSD
 // The framework's Xlib symbols and display connection, with the X headers they need.
 #define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
 #include <juce_gui_basics/juce_gui_basics.h>
#elif JUCE_WINDOWS
 #include <windows.h>
#endif

namespace platform
{
bool isNativeWindowViewable (void* nativeHandle)
{
    if (nativeHandle == nullptr)
        return false;

#if JUCE_LINUX || JUCE_BSD
    auto* windowSystem = juce::XWindowSystem::getInstanceWithoutCreating();
    auto* display = windowSystem != nullptr ? windowSystem->getDisplay() : nullptr;
    if (display == nullptr)
        return false;

    // IsViewable needs the window and all its ancestors mapped; an iconified top level is
    // unmapped.
    const juce::XWindowSystemUtilities::ScopedXLock xLock;
    XWindowAttributes attributes {};
    const auto window = (::Window) (juce::pointer_sized_uint) nativeHandle;
    if (juce::X11Symbols::getInstance()->xGetWindowAttributes (display, window, &attributes) == 0)
        return false;
    return attributes.map_state == IsViewable;
#elif JUCE_WINDOWS
    const auto window = static_cast<HWND> (nativeHandle);
    return IsWindowVisible (window) != FALSE && IsIconic (GetAncestor (window, GA_ROOT)) == FALSE;
#else
    return true;
#endif
}
} // namespace platform
