// The DLL's editor in a host window under Wine, with audio running, judged by what the screen
// shows: that it repaints on its own, answers clicks at once, takes the large layout whole,
// shows the refused-save message and draws its texts at the Linux build's size. Then as a
// host and a user treat it: closed in the middle of an edit, hidden, opened again and again.
// windows-tests.sh runs it on an Xvfb screen with a window manager; the screenshots go to
// the build's screenshots-windows folder.
#include "HostFixture.h"
#include "PresetBarTexts.h"
#include "WindowsHostSupport.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <memory>
#include <iostream>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

namespace
{
using namespace std::chrono_literals;

struct Picture
{
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels; // 0x00RRGGBB, row by row

    [[nodiscard]] bool isValid() const noexcept { return width > 0 && height > 0; }
    [[nodiscard]] std::uint32_t at (int x, int y) const { return pixels[(size_t) (y * width + x)]; }

    [[nodiscard]] int luminance (int x, int y) const
    {
        const auto p = at (x, y);
        const auto r = (int) ((p >> 16) & 0xFF), g = (int) ((p >> 8) & 0xFF), b = (int) (p & 0xFF);
        return (r * 299 + g * 587 + b * 114) / 1000;
    }
};

// What the screen shows over the window's client area, whatever drew it.
Picture grabScreen (HWND window)
{
    RECT client {};
    GetClientRect (window, &client);
    POINT origin { 0, 0 };
    ClientToScreen (window, &origin);

    Picture picture;
    picture.width = client.right - client.left;
    picture.height = client.bottom - client.top;
    if (picture.width <= 0 || picture.height <= 0)
        return {};

    const HDC screen = GetDC (nullptr);
    const HDC memory = CreateCompatibleDC (screen);
    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof (info.bmiHeader);
    info.bmiHeader.biWidth = picture.width;
    info.bmiHeader.biHeight = -picture.height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection (screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const auto previous = SelectObject (memory, bitmap);
    const auto copied = BitBlt (memory, 0, 0, picture.width, picture.height, screen, origin.x, origin.y, SRCCOPY);
    GdiFlush();
    if (copied && bits != nullptr)
    {
        const auto* source = static_cast<const std::uint32_t*> (bits);
        picture.pixels.assign (source, source + (size_t) picture.width * (size_t) picture.height);
        for (auto& p : picture.pixels)
            p &= 0xFFFFFF;
    }
    SelectObject (memory, previous);
    DeleteObject (bitmap);
    DeleteDC (memory);
    ReleaseDC (nullptr, screen);
    return copied ? picture : Picture {};
}

// An uncompressed PNG, so that the screenshots can be looked at without further tools.
void writePng (const Picture& picture, const std::string& path)
{
    std::vector<std::uint8_t> raw;
    raw.reserve ((size_t) picture.height * (size_t) (picture.width * 3 + 1));
    for (int y = 0; y < picture.height; ++y)
    {
        raw.push_back (0);
        for (int x = 0; x < picture.width; ++x)
        {
            const auto p = picture.at (x, y);
            raw.push_back ((std::uint8_t) (p >> 16));
            raw.push_back ((std::uint8_t) (p >> 8));
            raw.push_back ((std::uint8_t) p);
        }
    }

    std::uint32_t crcTable[256];
    for (std::uint32_t n = 0; n < 256; ++n)
    {
        auto c = n;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        crcTable[n] = c;
    }

    std::ofstream out (path, std::ios::binary);
    const auto put32 = [] (std::vector<std::uint8_t>& to, std::uint32_t v)
    {
        for (int shift = 24; shift >= 0; shift -= 8)
            to.push_back ((std::uint8_t) (v >> shift));
    };
    const auto chunk = [&] (const char* type, const std::vector<std::uint8_t>& data)
    {
        std::vector<std::uint8_t> bytes;
        put32 (bytes, (std::uint32_t) data.size());
        bytes.insert (bytes.end(), type, type + 4);
        bytes.insert (bytes.end(), data.begin(), data.end());
        auto crc = 0xFFFFFFFFu;
        for (size_t i = 4; i < bytes.size(); ++i)
            crc = crcTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
        put32 (bytes, crc ^ 0xFFFFFFFFu);
        out.write (reinterpret_cast<const char*> (bytes.data()), (std::streamsize) bytes.size());
    };

    out.write ("\x89PNG\r\n\x1a\n", 8);
    std::vector<std::uint8_t> header;
    put32 (header, (std::uint32_t) picture.width);
    put32 (header, (std::uint32_t) picture.height);
    header.insert (header.end(), { 8, 2, 0, 0, 0 });
    chunk ("IHDR", header);

    // zlib with stored blocks.
    std::vector<std::uint8_t> z { 0x78, 0x01 };
    std::uint32_t a = 1, b = 0;
    for (size_t offset = 0; offset < raw.size() || offset == 0;)
    {
        const auto length = std::min<size_t> (65535, raw.size() - offset);
        const bool last = offset + length >= raw.size();
        z.push_back (last ? 1 : 0);
        z.insert (z.end(), { (std::uint8_t) length, (std::uint8_t) (length >> 8), (std::uint8_t) ~length,
                             (std::uint8_t) (~length >> 8) });
        z.insert (z.end(), raw.begin() + (std::ptrdiff_t) offset, raw.begin() + (std::ptrdiff_t) (offset + length));
        offset += length;
        if (last)
            break;
    }
    for (const auto byte : raw)
    {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    put32 (z, (b << 16) | a);
    chunk ("IDAT", z);
    chunk ("IEND", {});
}

std::string screenshotFolder()
{
    const auto folder = std::string (DUSKHARROW_WINDOWS_SCREENSHOTS);
    CreateDirectoryA (folder.c_str(), nullptr);
    return folder + "\\";
}

int countChanged (const Picture& a, const Picture& b, const PixelBox& area)
{
    if (a.width != b.width || a.height != b.height)
        return -1;
    int count = 0;
    for (int y = area.y; y < std::min (a.height, area.y + area.height); ++y)
        for (int x = area.x; x < std::min (a.width, area.x + area.width); ++x)
            count += a.at (x, y) != b.at (x, y) ? 1 : 0;
    return count;
}

[[nodiscard]] bool closeColours (std::uint32_t p, std::uint32_t q)
{
    for (int shift = 0; shift <= 16; shift += 8)
        if (std::abs ((int) ((p >> shift) & 0xFF) - (int) ((q >> shift) & 0xFF)) > 24)
            return false;
    return true;
}

std::string describe (const std::vector<PixelBox>& boxes)
{
    std::string text;
    for (const auto& box : boxes)
        text += " (" + std::to_string (box.x) + "," + std::to_string (box.y) + ")";
    return text;
}

[[nodiscard]] bool overlap (const PixelBox& a, const PixelBox& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Tiles of `shown` that differ from the fresh picture of the same layout, leaving out the
// tiles that change on their own: over the level displays, or different between the fresh
// pictures.
std::vector<PixelBox> staleTiles (const Picture& shown, const std::vector<Picture>& fresh,
                                  std::initializer_list<PixelBox> levelAreas)
{
    constexpr int tile = 24;
    std::vector<PixelBox> stale;
    for (int top = 0; top < shown.height; top += tile)
        for (int left = 0; left < shown.width; left += tile)
        {
            const PixelBox box { left, top, std::min (tile, shown.width - left), std::min (tile, shown.height - top) };
            bool live = std::any_of (levelAreas.begin(), levelAreas.end(),
                                     [&box] (const PixelBox& area) { return overlap (box, area); });
            for (size_t i = 1; i < fresh.size() && ! live; ++i)
                live = countChanged (fresh[0], fresh[i], box) > 0;
            if (live)
                continue;

            int unlike = 0;
            for (int y = box.y; y < box.y + box.height; ++y)
                for (int x = box.x; x < box.x + box.width; ++x)
                    unlike += closeColours (shown.at (x, y), fresh[0].at (x, y)) ? 0 : 1;
            if (unlike * 20 > box.width * box.height)
                stale.push_back (box);
        }
    return stale;
}

// A thread of the test's own, running `body` until the object goes (body watches `stopping`).
class TestThread
{
public:
    explicit TestThread (std::function<void (const std::atomic<bool>& stopping)> body)
        : thread ([this, run = std::move (body)] { run (stopping); })
    {
    }

    ~TestThread()
    {
        stopping = true;
        thread.join();
    }

    TestThread (const TestThread&) = delete;
    TestThread& operator= (const TestThread&) = delete;

private:
    std::atomic<bool> stopping { false };
    std::thread thread;
};

// A host's audio thread: a swelling sine through processReplacing at about real time.
class AudioThread
{
public:
    explicit AudioThread (VstInstance& instanceToPlay) : instance (instanceToPlay)
    {
        instance.prepare (sampleRate, blockSize);
        thread = std::make_unique<TestThread> ([this] (const std::atomic<bool>& stopping) { run (stopping); });
    }

private:
    static constexpr double sampleRate = 44100.0;
    static constexpr int blockSize = 512;

    void run (const std::atomic<bool>& stopping)
    {
        StereoBuffers buffers (blockSize);
        double phase = 0.0;
        long block = 0;
        auto next = std::chrono::steady_clock::now();
        while (! stopping)
        {
            const auto seconds = (double) block++ * blockSize / sampleRate;
            const auto level = 0.1 + 0.85 * std::pow (0.5 + 0.5 * std::sin (seconds * 2.1), 2.0);
            buffers.fillSine (phase, 220.0, sampleRate, (float) level);
            instance.processReplacing (buffers.getInputs(), buffers.getOutputs(), blockSize);
            next += std::chrono::microseconds ((long long) (1.0e6 * blockSize / sampleRate));
            std::this_thread::sleep_until (next);
        }
    }

    VstInstance& instance;
    std::unique_ptr<TestThread> thread;
};

// The window's places, at 960 x 558 and at 1248 x 725.
struct Layout
{
    int width, height;
    PixelBox display, inMeter, outMeter, preampSwitch, sizeToggle, saveButton, valueReadout, refusalOk;
};

constexpr Layout smallLayout { 960, 558, { 152, 90, 655, 293 }, { 40, 108, 62, 252 }, { 852, 108, 62, 252 },
                               { 45, 497, 59, 12 }, { 907, 27, 24, 24 }, { 655, 38, 57, 20 }, { 216, 514, 39, 14 },
                               { 437, 323, 84, 24 } };
constexpr Layout largeLayout { 1248, 725, { 197, 117, 852, 381 }, { 52, 140, 80, 328 }, { 1108, 140, 80, 328 },
                               { 59, 648, 77, 16 }, { 1180, 35, 32, 32 }, { 853, 49, 74, 27 }, { 280, 667, 51, 18 },
                               { 568, 420, 108, 31 } };

// The editor opened in a host window, and what a user does to it.
class OpenEditor
{
public:
    OpenEditor (VstInstance& instanceToShow, HostWindow& hostWindow) : instance (instanceToShow), host (hostWindow)
    {
        instance.dispatch (effEditOpen, 0, 0, host.handle);
    }

    ~OpenEditor() { close(); }

    OpenEditor (const OpenEditor&) = delete;
    OpenEditor& operator= (const OpenEditor&) = delete;

    void close()
    {
        if (std::exchange (open, false))
            instance.dispatch (effEditClose);
    }

    [[nodiscard]] HWND window() const { return GetWindow (host.handle, GW_CHILD); }

    [[nodiscard]] SIZE size() const
    {
        RECT client {};
        GetClientRect (window(), &client);
        return { client.right - client.left, client.bottom - client.top };
    }

    void run (std::chrono::milliseconds duration) { runMessages (instance, duration); }

    // A press and a release at the box's centre, as the window system sends them.
    void click (const PixelBox& box)
    {
        const auto at = MAKELPARAM (box.x + box.width / 2, box.y + box.height / 2);
        PostMessageW (window(), WM_MOUSEMOVE, 0, at);
        PostMessageW (window(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        run (30ms);
        PostMessageW (window(), WM_LBUTTONUP, 0, at);
    }

    Picture screenshot (const char* name)
    {
        auto picture = grabScreen (window());
        if (picture.isValid())
            writePng (picture, screenshotFolder() + name + ".png");
        return picture;
    }

private:
    VstInstance& instance;
    HostWindow& host;
    bool open = true;
};

// Fresh pictures of a newly opened editor: the layout as painted from scratch, and which
// parts of it move on their own.
std::vector<Picture> freshPictures (VstInstance& instance, HostWindow& host, const char* name)
{
    OpenEditor editor (instance, host);
    editor.run (1500ms);
    std::vector<Picture> pictures;
    for (int i = 0; i < 3; ++i)
    {
        pictures.push_back (editor.screenshot ((std::string (name) + "-fresh-" + std::to_string (i)).c_str()));
        editor.run (700ms);
    }
    return pictures;
}

std::string nameOf (const Layout& layout)
{
    return std::to_string (layout.width) + "x" + std::to_string (layout.height);
}

// A click on the size toggle; the window's picture at the size it comes to.
Picture toggleSize (OpenEditor& editor, const Layout& from, const Layout& to)
{
    editor.click (from.sizeToggle);
    editor.run (1500ms);
    EXPECT_EQ (editor.size().cx, to.width);
    EXPECT_EQ (editor.size().cy, to.height);
    return editor.screenshot (("windows-" + nameOf (to) + "-toggled").c_str());
}

// The whole window shows the layout of a freshly opened one, nothing of another.
void expectWholeLayout (const Picture& shown, const std::vector<Picture>& fresh, const Layout& layout)
{
    ASSERT_EQ (shown.width, layout.width);
    ASSERT_EQ (shown.height, layout.height);
    ASSERT_EQ (fresh[0].width, layout.width);
    const auto stale = staleTiles (shown, fresh, { layout.display, layout.inMeter, layout.outMeter });
    EXPECT_TRUE (stale.empty()) << "parts of the " << nameOf (layout) << " window show another picture:" << describe (stale);
}

// Answers the save dialog that a click on Save brings up, from a thread of its own (the
// dialog holds the message thread), with a factory preset's name in a folder of its own.
class SaveDialogAnswer
{
public:
    [[nodiscard]] bool answered() const noexcept { return done.load(); }

private:
    struct Search
    {
        DWORD process;
        HWND found;
    };

    static BOOL CALLBACK findDialog (HWND window, LPARAM parameter)
    {
        auto& search = *reinterpret_cast<Search*> (parameter);
        DWORD process = 0;
        GetWindowThreadProcessId (window, &process);
        wchar_t className[32] = {};
        GetClassNameW (window, className, 32);
        if (process == search.process && IsWindowVisible (window) && std::wstring (className) == L"#32770")
        {
            search.found = window;
            return FALSE;
        }
        return TRUE;
    }

    static BOOL CALLBACK findEdit (HWND window, LPARAM parameter)
    {
        wchar_t className[32] = {};
        GetClassNameW (window, className, 32);
        if (std::wstring (className) == L"Edit" && IsWindowVisible (window))
        {
            *reinterpret_cast<HWND*> (parameter) = window;
            return FALSE;
        }
        return TRUE;
    }

    void run (const std::atomic<bool>& stopping)
    {
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (! stopping && ! done && std::chrono::steady_clock::now() < end)
        {
            Search search { GetCurrentProcessId(), nullptr };
            EnumWindows (findDialog, reinterpret_cast<LPARAM> (&search));
            HWND edit = nullptr;
            if (search.found != nullptr)
                EnumChildWindows (search.found, findEdit, reinterpret_cast<LPARAM> (&edit));
            if (edit != nullptr)
            {
                std::this_thread::sleep_for (300ms);
                SendMessageW (edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM> (L"C:\\Bass Boss.vntco"));
                PostMessageW (search.found, WM_COMMAND, MAKEWPARAM (IDOK, BN_CLICKED), 0);
                done = true;
            }
            std::this_thread::sleep_for (50ms);
        }
    }

    std::atomic<bool> done { false };
    TestThread thread { [this] (const std::atomic<bool>& stopping) { run (stopping); } };
};
} // namespace

TEST_F (HostTest, EditorWindowUnderWineIsLiveAtBothSizes)
{
    ERect* rect = nullptr;
    ASSERT_NE (plugin->dispatch (effEditGetRect, 0, 0, &rect), 0);
    ASSERT_NE (rect, nullptr);
    ASSERT_EQ (rect->right - rect->left, smallLayout.width);
    ASSERT_EQ (rect->bottom - rect->top, smallLayout.height);

    HostWindow host (smallLayout.width, smallLayout.height);
    ASSERT_NE (host.handle, nullptr);
    const AudioThread audio (*plugin);

    const auto smallFresh = freshPictures (*plugin, host, "windows-960x558");
    ASSERT_TRUE (smallFresh[0].isValid());

    OpenEditor editor (*plugin, host);
    editor.run (1500ms);

    // Live: the display and both meters move between two pictures 2 s apart.
    const auto first = editor.screenshot ("windows-960x558");
    editor.run (2000ms);
    const auto second = editor.screenshot ("windows-960x558-2s-later");
    ASSERT_TRUE (first.isValid() && second.isValid());
    for (const auto& [what, area] : { std::pair { "display", smallLayout.display },
                                      std::pair { "input meter", smallLayout.inMeter },
                                      std::pair { "output meter", smallLayout.outMeter } })
        EXPECT_GT (countChanged (first, second, area), area.width * area.height / 200)
            << what << " did not change in 2 s";

    // The preset bar's texts at the Linux build's width.
    for (const auto& text : presetBarTexts)
    {
        const auto letters = measureLetters (text.box, text.rim, [&first] (int x, int y) { return first.luminance (x, y); });
        std::cout << text.what << ": " << letters.columns << " x " << letters.rows << " pixels (Linux "
                  << text.letters.columns << " x " << text.letters.rows << ")" << std::endl;
        EXPECT_NEAR (letters.columns, text.letters.columns, 1) << text.what;
        EXPECT_NEAR (letters.rows, text.letters.rows, 1) << text.what;
    }

    // A click on Preamp shows within 200 ms.
    {
        const auto before = editor.screenshot ("windows-preamp-before");
        editor.click (smallLayout.preampSwitch);
        const auto clicked = std::chrono::steady_clock::now();
        bool changed = false;
        while (! changed && std::chrono::steady_clock::now() - clicked < 200ms)
        {
            editor.run (10ms);
            changed = countChanged (before, grabScreen (editor.window()), smallLayout.preampSwitch) > 20;
        }
        EXPECT_TRUE (changed) << "the Preamp switch showed no change within 200 ms";
        editor.screenshot ("windows-preamp-after");
        editor.click (smallLayout.preampSwitch);
        editor.run (300ms);
    }

    // The size toggle, and in the larger window the refused save: its message covers the
    // middle of the window until its OK closes it.
    const auto toggledLarge = toggleSize (editor, smallLayout, largeLayout);
    {
        const auto before = editor.screenshot ("windows-1248x725-before-save");
        {
            const SaveDialogAnswer answer;
            editor.click (largeLayout.saveButton);
            const auto end = std::chrono::steady_clock::now() + 15s;
            while (! answer.answered() && std::chrono::steady_clock::now() < end)
                editor.run (50ms);
            EXPECT_TRUE (answer.answered()) << "no save dialog came up";
        }
        editor.run (1000ms);
        const auto refused = editor.screenshot ("windows-1248x725-refused");
        const PixelBox middle { largeLayout.width / 2 - 200, largeLayout.height / 2 - 60, 400, 120 };
        EXPECT_GT (countChanged (before, refused, middle), middle.width * middle.height / 3)
            << "the refused-save message did not show";
        editor.click (largeLayout.refusalOk);
        editor.run (500ms);
    }

    // The second click: the whole window shows the small layout again.
    expectWholeLayout (toggleSize (editor, largeLayout, smallLayout), smallFresh, smallLayout);

    // The large layout as a window opened at that size paints it: the toggled one showed it whole.
    toggleSize (editor, smallLayout, largeLayout);
    editor.close();
    editor.run (300ms);
    expectWholeLayout (toggledLarge, freshPictures (*plugin, host, "windows-1248x725"), largeLayout);
}

TEST_F (HostTest, EditorWindowUnderWineSurvivesClosingHidingAndReopening)
{
    HostWindow host (smallLayout.width, smallLayout.height);
    ASSERT_NE (host.handle, nullptr);
    const AudioThread audio (*plugin);

    // Closed in the middle of typing a value.
    {
        OpenEditor editor (*plugin, host);
        editor.run (1000ms);
        const auto before = grabScreen (editor.window());
        editor.click (smallLayout.valueReadout);
        editor.run (300ms);
        PostMessageW (editor.window(), WM_CHAR, L'7', 0);
        editor.run (100ms);
        const auto editing = editor.screenshot ("windows-readout-editing");
        // The value's text ("-3 dB") gives way to the one typed ("7").
        const auto textColumns = [] (const Picture& picture)
        { return measureLetters (smallLayout.valueReadout, 3, [&picture] (int x, int y) { return picture.luminance (x, y); }).columns; };
        EXPECT_GT (textColumns (before), 12);
        EXPECT_LT (textColumns (editing), 10) << "no text editor over the readout";
        editor.close();
        editor.run (300ms);
        EXPECT_EQ (GetWindow (host.handle, GW_CHILD), nullptr);
    }

    // Hidden with the host's window and shown again: it goes on painting.
    {
        OpenEditor editor (*plugin, host);
        editor.run (1000ms);
        ShowWindow (host.handle, SW_HIDE);
        editor.run (500ms);
        ShowWindow (host.handle, SW_SHOW);
        editor.run (1000ms);
        const auto first = editor.screenshot ("windows-shown-again");
        editor.run (1000ms);
        const auto second = grabScreen (editor.window());
        EXPECT_GT (countChanged (first, second, smallLayout.display), 100) << "the display stopped after hiding";
    }

    // Opened and closed many times, with little time between.
    for (int round = 0; round < 25; ++round)
    {
        SCOPED_TRACE (round);
        OpenEditor editor (*plugin, host);
        editor.run (std::chrono::milliseconds (round % 3 == 0 ? 150 : 20));
        ASSERT_NE (editor.window(), nullptr);
        if (round % 5 == 0)
            editor.click (smallLayout.preampSwitch);
    }
    plugin->dispatch (effEditIdle);

    // The last one still lives.
    OpenEditor editor (*plugin, host);
    editor.run (1500ms);
    const auto first = editor.screenshot ("windows-after-reopening");
    editor.run (1000ms);
    const auto second = grabScreen (editor.window());
    EXPECT_EQ (editor.size().cx, smallLayout.width);
    EXPECT_GT (countChanged (first, second, smallLayout.display), 100) << "the display stopped after reopening";
}
