// Host checks that only the Windows build can make: the shell's Documents folder and a real
// window for the editor. scripts/windows-tests.sh runs them under Wine, in a prefix whose
// Documents folder is the one DUSKHARROW_DOCUMENTS names (a fresh one for every test).
#include "HostFixture.h"

#include <windows.h>
#include <shlobj.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace
{
constexpr const char* presetFolderName = "VantrelStudio_DuskharowCompressor";

fs::path shellDocumentsFolder()
{
    WCHAR path[MAX_PATH] = {};
    if (! SHGetSpecialFolderPathW (nullptr, path, CSIDL_PERSONAL, FALSE))
        return {};
    return fs::path (path);
}

// Runs the thread's messages (the plug-in's windows and timers live on it) for a while,
// giving the editor its idle calls as a host does.
void runMessages (VstInstance& instance, std::chrono::milliseconds duration)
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
} // namespace

TEST_F (HostTest, UnknownDocumentsFolderWritesNoPresetTree)
{
    // Without the variable the shell cannot expand the Documents folder and reports failure.
    // The working folder is a fresh one on drive C:, so that a tree gone astray lands where
    // this test sees it and not at the root of the machine's own file system.
    TemporaryFolder workingFolder;
    ASSERT_FALSE (workingFolder.getPath().empty());
    const auto working = fs::u8path (workingFolder.getPath());
    fs::current_path (working);

    // The fixture's own instance has written its tree into this run's Documents folder.
    const auto documents = shellDocumentsFolder();
    ASSERT_FALSE (documents.empty()) << "run the host through wine-run.sh";
    const auto documentsTree = documents / presetFolderName;
    EXPECT_TRUE (fs::is_directory (documentsTree));
    std::error_code ec;
    fs::remove_all (documentsTree, ec);

    _wputenv_s (L"DUSKHARROW_DOCUMENTS", L"");
    ASSERT_TRUE (shellDocumentsFolder().empty());

    auto instance = openInstance();
    ASSERT_TRUE (instance->isOpen());
    instance.reset();

    for (const auto& folder : { working / presetFolderName, working.root_path() / presetFolderName, documentsTree })
    {
        EXPECT_FALSE (fs::exists (folder)) << folder.u8string();
        fs::remove_all (folder, ec);
    }
}

TEST_F (HostTest, EditorOpensInAHostWindowAndCloses)
{
    if ((plugin->getEffect().flags & effFlagsHasEditor) == 0)
        GTEST_SKIP() << "this build's plug-in has no editor yet";

    ERect* rect = nullptr;
    ASSERT_NE (plugin->dispatch (effEditGetRect, 0, 0, &rect), 0);
    ASSERT_NE (rect, nullptr);
    const int width = rect->right - rect->left, height = rect->bottom - rect->top;

    HostWindow window (width, height);
    ASSERT_NE (window.handle, nullptr);

    // Twice: a host closes and reopens the editor on one instance as the user asks.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE (round);
        plugin->dispatch (effEditOpen, 0, 0, window.handle);
        runMessages (*plugin, std::chrono::milliseconds (round == 0 ? 1500 : 500));

        const HWND editor = GetWindow (window.handle, GW_CHILD);
        ASSERT_NE (editor, nullptr);
        EXPECT_TRUE (IsWindowVisible (editor));
        RECT client {};
        GetClientRect (editor, &client);
        EXPECT_EQ (client.right - client.left, width);
        EXPECT_EQ (client.bottom - client.top, height);

        plugin->dispatch (effEditClose);
        runMessages (*plugin, std::chrono::milliseconds (200));
        EXPECT_EQ (GetWindow (window.handle, GW_CHILD), nullptr);
    }
}
