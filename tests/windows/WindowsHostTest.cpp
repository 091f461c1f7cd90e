// Host checks that only the Windows build can make: the shell's Documents folder and a real
// window for the editor. scripts/windows-tests.sh runs them under Wine, in a prefix whose
// Documents folder follows the HOME that each test gives itself.
#include "HostFixture.h"

#include <windows.h>
#include <shlobj.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace
{
constexpr const char* presetFolderName = "VantrelStudio_DuskharowCompressor";
constexpr int numPresetValues = 36;

fs::path shellDocumentsFolder()
{
    WCHAR path[MAX_PATH] = {};
    if (! SHGetSpecialFolderPathW (nullptr, path, CSIDL_PERSONAL, FALSE))
        return {};
    return fs::path (path);
}

std::string readBytes (const fs::path& file)
{
    std::ifstream stream (file, std::ios::binary);
    return { std::istreambuf_iterator<char> (stream), std::istreambuf_iterator<char>() };
}

std::set<std::string> presetNamesIn (const fs::path& folder)
{
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator (folder, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".vntco")
            names.insert (entry.path().stem().u8string());
    return names;
}

// A preset file as the store writes it: the JSON array with CR LF line ends, two spaces
// before each number, no line break after the closing bracket.
std::string presetText (const std::vector<std::string>& values)
{
    std::string text = "[\r\n";
    for (size_t i = 0; i < values.size(); ++i)
        text += "  " + values[i] + (i + 1 < values.size() ? ",\r\n" : "\r\n");
    return text + "]";
}

// The numbers of a preset file, when it has exactly that layout; empty otherwise.
std::vector<std::string> numbersOfPresetText (const std::string& bytes)
{
    std::vector<std::string> numbers;
    if (bytes.rfind ("[\r\n", 0) != 0 || bytes.size() < 4 || bytes.compare (bytes.size() - 3, 3, "\r\n]") != 0)
        return {};

    std::istringstream lines (bytes.substr (3, bytes.size() - 4));
    for (std::string line; std::getline (lines, line);)
    {
        if (line.size() < 4 || line.rfind ("  ", 0) != 0 || line.back() != '\r')
            return {};
        line = line.substr (2, line.size() - 3);
        if (! line.empty() && line.back() == ',')
            line.pop_back();
        numbers.push_back (line);
    }
    return presetText (numbers) == bytes ? numbers : std::vector<std::string> {};
}

bool isNormalisedNumberText (const std::string& text)
{
    char* end = nullptr;
    const double value = std::strtod (text.c_str(), &end);
    if (end != text.c_str() + text.size() || value < 0.0 || value > 1.0)
        return false;
    // Whole numbers keep one decimal, as the JSON writer puts them.
    return (value != 0.0 && value != 1.0) || text == "0.0" || text == "1.0";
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

TEST_F (HostTest, FactoryPresetFilesInTheShellDocumentsFolder)
{
#if ! DUSKHARROW_HOST_FACTORY_PRESETS
    GTEST_SKIP() << "this build's preset store writes no factory presets yet";
#endif
    const auto documents = shellDocumentsFolder();
    ASSERT_FALSE (documents.empty());
    std::error_code ec;
    ASSERT_TRUE (fs::equivalent (documents, fs::u8path (home.getPath()), ec))
        << documents.u8string() << " is not this test's home: run the host through scripts/windows-tests.sh";

    const auto root = documents / presetFolderName;
    const std::pair<const char*, std::set<std::string>> categories[] = {
        { "Bass", { "AC Guitar Maker", "Analog Level", "Guitar Helper" } },
        { "Drum", { "Bass Boss", "Cymbal Tamer", "Kick Knocker", "Paralell Drummer", "Snare Snorer" } },
        { "Other", { "Vocal Pressure", "Yes Master" } },
    };

    for (const auto& [category, names] : categories)
    {
        EXPECT_EQ (presetNamesIn (root / category), names) << category;

        for (const auto& name : names)
        {
            const auto numbers = numbersOfPresetText (readBytes (root / category / (name + ".vntco")));
            ASSERT_EQ (numbers.size(), (size_t) numPresetValues) << category << "/" << name;
            for (const auto& number : numbers)
                EXPECT_TRUE (isNormalisedNumberText (number)) << name << ": " << number;
        }
    }

    // One file to the byte: a value that needs 17 decimals, halves, whole numbers.
    const std::vector<std::string> kickKnocker {
        "1.0", "0.3361456692218781", "0.01197895500808954", "0.0", "0.5", "0.5", "0.0", "1.0", "0.0",
        "0.7641509771347046", "0.8799998760223389", "1.0", "1.0", "1.0", "0.0", "0.7735850214958191",
        "0.0", "1.0", "0.0", "0.0", "0.0", "0.5", "0.0", "0.1100001186132431", "1.0", "0.0", "0.0",
        "0.2924528121948242", "0.0", "1.0", "0.0", "0.0", "0.0", "0.0", "1.0", "0.0",
    };
    EXPECT_EQ (readBytes (root / "Drum" / "Kick Knocker.vntco"), presetText (kickKnocker));
}

TEST_F (HostTest, UnknownDocumentsFolderWritesNoPresetTree)
{
    // Without HOME the shell cannot expand the Documents folder and reports failure. The
    // working folder is a fresh one on drive C:, so that a tree gone astray lands where
    // this test sees it and not at the root of the machine's own file system.
    TemporaryFolder workingFolder;
    ASSERT_FALSE (workingFolder.getPath().empty());
    const auto working = fs::u8path (workingFolder.getPath());
    fs::current_path (working);

    // The fixture's own instance has written its tree into this test's home; clear it.
    const auto homeTree = fs::u8path (home.getPath()) / presetFolderName;
    std::error_code ec;
    fs::remove_all (homeTree, ec);

    _wputenv_s (L"HOME", L"");
    ASSERT_TRUE (shellDocumentsFolder().empty());

    auto instance = openInstance();
    ASSERT_TRUE (instance->isOpen());
    instance.reset();

    for (const auto& folder : { working / presetFolderName, working.root_path() / presetFolderName, homeTree })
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
