// Host checks that only the Windows build can make: the shell's Documents folder and a real
// window for the editor. scripts/windows-tests.sh runs them under Wine, in a prefix whose
// Documents folder is the one DUSKHARROW_DOCUMENTS names (a fresh one for every test).
#include "HostFixture.h"
#include "WindowsHostSupport.h"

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
