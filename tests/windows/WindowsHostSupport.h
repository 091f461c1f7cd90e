#pragma once

// What the Windows host tests share: the thread's message loop and a host window.
#include "VstInstance.h"

#include <windows.h>

#include <chrono>
#include <thread>

// Runs the thread's messages (the plug-in's windows and timers live on it) for a while,
// giving the editor its idle calls as a host does.
inline void runMessages (VstInstance& instance, std::chrono::milliseconds duration)
{
    const auto end = std::chrono::steady_clock::now() + duration;
    while (std::chrono::steady_clock::now() < end)
    {
        MSG message;
        while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
        {
            TranslateMessage (&message);
            DispatchMessageW (&message);
        }
        instance.dispatch (effEditIdle);
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    }
}

// A plain top-level window of the host's, sized for the editor.
class HostWindow
{
public:
    HostWindow (int width, int height)
    {
        WNDCLASSW windowClass = {};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW (nullptr);
        windowClass.lpszClassName = className;
        // A light background, so that a screenshot tells the editor's area from the host's.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH> (COLOR_WINDOW + 1);
        RegisterClassW (&windowClass);

        RECT bounds { 0, 0, width, height };
        AdjustWindowRect (&bounds, WS_OVERLAPPEDWINDOW, FALSE);
        handle = CreateWindowExW (0, className, L"Duskharrow test host", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                  40, 40, bounds.right - bounds.left, bounds.bottom - bounds.top,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
    }

    ~HostWindow()
    {
        if (handle != nullptr)
            DestroyWindow (handle);
    }

    HostWindow (const HostWindow&) = delete;
    HostWindow& operator= (const HostWindow&) = delete;

    HWND handle = nullptr;

private:
    static constexpr const wchar_t* className = L"DuskharrowTestHostWindow";
};
