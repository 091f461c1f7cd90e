// The editor in windows that this host gives it on the X screen, closed as hosts close it:
// whatever holds the window open at that moment ends, and the editor is gone when
// effEditClose returns, before the host destroys its window.

#include "../HostFixture.h"
#include "XHost.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace
{
// Where things are in the editor at its smaller size (960 x 558), in its own coordinates.
constexpr int thresholdReadoutX = 235, thresholdReadoutY = 521;
constexpr int openButtonX = 619, openButtonY = 48;
constexpr int saveButtonX = 683, saveButtonY = 48;

constexpr const char* dialogTitle = "Choose a file to open...";

// Time for a first window to come up (its OpenGL check, the first frames).
constexpr int firstOpenMs = 1200;

class HostWindowTest : public HostTest
{
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        ASSERT_TRUE (x.isOpen()) << "no X display";
        x.countPluginErrors();
    }


    // Opens the editor in a new host window and lets it run.
    Window open (int milliseconds)
    {
        const auto window = x.createWindow();
        EXPECT_EQ (plugin->dispatch (effEditOpen, 0, 0, reinterpret_cast<void*> (window)), 1);
        x.idle (*plugin, milliseconds);
        return window;
    }

    // effEditClose, then what a host does next: its window goes.
    void closeAndExpectGone (Window window, const char* what)
    {
        plugin->dispatch (effEditClose);
        EXPECT_EQ (x.childWindowsWithin (window, 500), 0) << what << ": the editor stayed in the host's window";
        x.destroyWindow (window);
    }

    // Twenty more windows, each opened, shown for a moment and closed.
    void openAndClose20Times()
    {
        for (int round = 0; round < 20; ++round)
        {
            const auto window = open (100);
            closeAndExpectGone (window, "a later window");
        }
        x.idle (*plugin, 100);
    }

    XHost x;
};

TEST_F (HostWindowTest, CloseEndsWhateverHoldsTheWindowOpen)
{
    struct State
    {
        const char* what;
        std::function<void (XHost&, Window)> enter; // the pointer ends up released
        std::function<void (XHost&)> afterClose;
    };
    const State states[] {
        { "nothing held", [] (XHost&, Window) {}, [] (XHost&) {} },
        { "a readout's text being typed",
          [] (XHost& host, Window window) {
              host.moveTo (window, thresholdReadoutX, thresholdReadoutY);
              host.button (true);
              host.button (false);
          },
          [] (XHost&) {} },
        { "a button held down",
          [] (XHost& host, Window window) {
              host.moveTo (window, openButtonX, openButtonY);
              host.button (true);
          },
          [] (XHost& host) { host.button (false); } },
    };

    for (const auto& state : states)
    {
        SCOPED_TRACE (state.what);
        const auto window = open (firstOpenMs);
        state.enter (x, window);
        x.idle (*plugin, 300);
        closeAndExpectGone (window, state.what);
        state.afterClose (x);
        openAndClose20Times();
    }

    plugin->close();
    EXPECT_EQ (XHost::getPluginErrors(), 0) << "X errors on the plug-in's connection";
}

// A file dialog is modal: the host's user-interface thread stays inside effEditIdle while it
// shows. A host closes the plug-in from another thread then.
class DialogHost
{
public:
    explicit DialogHost (VstInstance& pluginToUse) : plugin (pluginToUse)
    {
        ui = std::thread ([this] { run(); });
    }

    ~DialogHost()
    {
        stop = true;
        if (ui.joinable())
            ui.join();
    }

    DialogHost (const DialogHost&) = delete;
    DialogHost& operator= (const DialogHost&) = delete;

    // Until the dialog shows on the screen, at most five seconds.
    bool waitForDialog()
    {
        XHost watcher;
        for (int tries = 0; tries < 500; ++tries)
        {
            if (watcher.hasTopLevelTitled (dialogTitle))
                return true;
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }
        return false;
    }

    // Said before the host closes the plug-in from this thread.
    void closing() { closingNow = true; }

    // Whether the user-interface thread got back out of the plug-in within five seconds.
    bool waitForUiToReturn()
    {
        for (int tries = 0; tries < 500 && ! returned.load(); ++tries)
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        return returned.load();
    }

    [[nodiscard]] bool dialogGone()
    {
        XHost watcher;
        return ! watcher.hasTopLevelTitled (dialogTitle);
    }

    // What the editor left in the host's window.
    [[nodiscard]] int childWindows()
    {
        XHost watcher;
        return watcher.childWindowsWithin (window.load(), 500);
    }

private:
    void run()
    {
        XHost x;
        window = x.createWindow();
        plugin.dispatch (effEditOpen, 0, 0, reinterpret_cast<void*> (window.load()));
        x.idle (plugin, firstOpenMs);
        x.moveTo (window, saveButtonX, saveButtonY);
        x.button (true);
        x.button (false);
        // The click opens the dialog inside one of these calls, which returns when it ends;
        // the host stops calling once it has decided to close the plug-in.
        while (! closingNow.load())
        {
            plugin.dispatch (effEditIdle);
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }
        returned = true;
        while (! stop.load())
            std::this_thread::sleep_for (std::chrono::milliseconds (5));
        x.destroyWindow (window);
    }

    VstInstance& plugin;
    std::atomic<bool> returned { false }, stop { false }, closingNow { false };
    std::atomic<Window> window { 0 };
    std::thread ui;
};

TEST_F (HostWindowTest, CloseTheWindowWithAFileDialogOpen)
{
    {
        DialogHost host (*plugin);
        const auto shown = host.waitForDialog();
        host.closing();
        plugin->dispatch (effEditClose);
        ASSERT_TRUE (shown) << "the save dialog did not show";
        EXPECT_TRUE (host.waitForUiToReturn()) << "the dialog's call did not return";
        EXPECT_TRUE (host.dialogGone());
        EXPECT_EQ (host.childWindows(), 0) << "the editor stayed in the host's window";
    }

    openAndClose20Times();
    plugin->close();
    EXPECT_EQ (XHost::getPluginErrors(), 0) << "X errors on the plug-in's connection";
}

TEST_F (HostWindowTest, UnloadWithAFileDialogOpen)
{
    DialogHost host (*plugin);
    const auto shown = host.waitForDialog();
    host.closing();
    plugin->close();
    ASSERT_TRUE (shown) << "the save dialog did not show";
    EXPECT_TRUE (host.waitForUiToReturn()) << "the dialog's call did not return";
    EXPECT_TRUE (host.dialogGone());
}
} // namespace
