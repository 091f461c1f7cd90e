#include "platform/QuietMessageThread.h"

#include <juce_events/juce_events.h>

#if JUCE_LINUX || JUCE_BSD
 #include <juce_events/native/juce_linux_EventLoopInternal.h>

 #include <algorithm>
 #include <fcntl.h>
 #include <mutex>
 #include <poll.h>
 #include <unistd.h>
 #include <vector>
#endif

namespace platform
{
#if JUCE_LINUX || JUCE_BSD
namespace
{
// The framework's plug-in message thread looks at its event sources and, finding nothing, sleeps
// one millisecond, over and over. Here a source of ours is kept ready ("armed") while that
// thread runs the queue: its callback is then called at every look and waits there until one
// of the framework's own sources is ready (a posted message, which is also how timers arrive,
// or an X event), the thread is told to stop, or a safety interval passes.
constexpr int safetyIntervalMs = 100;
constexpr int rearmIntervalMs = 250;

bool isFrameworkMessageThread (const juce::Thread* thread)
{
    return thread != nullptr && thread->getThreadName() == QuietMessageThread::frameworkThreadName;
}

class Waiter final : private juce::Thread::Listener
{
public:
    Waiter()
    {
        const auto makePipe = [] (int (&fds)[2]) {
            if (pipe (fds) != 0)
                fds[0] = fds[1] = -1;
            for (const int fd : fds)
                if (fd >= 0)
                    fcntl (fd, F_SETFL, fcntl (fd, F_GETFL) | O_NONBLOCK);
        };
        makePipe (armPipe);
        makePipe (wakePipe);
    }

    ~Waiter() override
    {
        for (const int fd : { armPipe[0], armPipe[1], wakePipe[0], wakePipe[1] })
            if (fd >= 0)
                close (fd);
    }

    [[nodiscard]] bool isValid() const noexcept { return armPipe[0] >= 0 && wakePipe[0] >= 0; }
    [[nodiscard]] int getSourceFd() const noexcept { return armPipe[0]; }

    // The timer that arms the source again; started whenever a host's thread disarms it.
    void setRearmTimer (juce::Timer* timer)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        rearmTimer = timer;
    }

    // Message thread (the framework's or a host's). Answers whether the source is armed now.
    bool arm()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        if (! armed && ! closing)
        {
            armed = true;
            write (armPipe[1], "a", 1);
        }
        return armed;
    }

    // Called at every look of whichever thread runs the queue while armed.
    void sourceReady()
    {
        auto* thread = juce::Thread::getCurrentThread();
        {
            const std::lock_guard<std::mutex> lock (mutex);

            // A host's thread runs the queue until nothing is ready: stand aside until the
            // framework's thread runs it again.
            if (closing || ! isFrameworkMessageThread (thread))
            {
                disarmLocked();
                if (rearmTimer != nullptr && ! closing)
                    rearmTimer->startTimer (rearmIntervalMs);
                return;
            }

            if (listenedThread != thread)
            {
                if (listenedThread != nullptr)
                    listenedThread->removeListener (this);
                thread->addListener (this);
                listenedThread = thread;
            }
        }

        if (thread->threadShouldExit())
            return;

        auto fds = juce::LinuxEventLoopInternal::getRegisteredFds();
        fds.erase (std::remove (fds.begin(), fds.end(), armPipe[0]), fds.end());
        fds.push_back (wakePipe[0]);

        pollFds.clear();
        for (const int fd : fds)
            pollFds.push_back ({ fd, POLLIN, 0 });
        poll (pollFds.data(), (nfds_t) pollFds.size(), safetyIntervalMs);

        char drained[16];
        while (read (wakePipe[0], drained, sizeof (drained)) > 0)
        {
        }
    }

    // The owner goes: no more waiting, and the framework's thread is let go of while it exists.
    void detach()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        closing = true;
        rearmTimer = nullptr;
        disarmLocked();
        if (listenedThread != nullptr)
            listenedThread->removeListener (this);
        listenedThread = nullptr;
        wake();
    }

private:
    void exitSignalSent() override { wake(); }

    void wake() noexcept { write (wakePipe[1], "w", 1); }

    void disarmLocked()
    {
        char drained[16];
        while (read (armPipe[0], drained, sizeof (drained)) > 0)
        {
        }
        armed = false;
    }

    int armPipe[2] { -1, -1 };
    int wakePipe[2] { -1, -1 };
    std::mutex mutex; // never held while waiting
    bool armed = false, closing = false;
    juce::Thread* listenedThread = nullptr;
    juce::Timer* rearmTimer = nullptr;
    std::vector<pollfd> pollFds; // the waiting thread's
};
} // namespace

// One waiter for the process; the framework keeps its callback, which holds the waiter, as long
// as it likes.
struct QuietMessageThread::Shared final : private juce::Timer
{
    Shared() : waiter (std::make_shared<Waiter>())
    {
        if (! waiter->isValid())
            return;

        juce::LinuxEventLoop::registerFdCallback (waiter->getSourceFd(), [w = waiter] (int) { w->sourceReady(); });
        // Arms once the framework's thread runs timers; runs again only after a host's idle
        // calls have disarmed the source.
        waiter->setRearmTimer (this);
        startTimer (rearmIntervalMs);
    }

    ~Shared() override
    {
        // The waiter first, so that it cannot start the timer again once it is stopped.
        waiter->detach();
        stopTimer();
        if (waiter->isValid())
            juce::LinuxEventLoop::unregisterFdCallback (waiter->getSourceFd());
    }

    static std::shared_ptr<Shared> acquire()
    {
        const std::lock_guard<std::mutex> lock (registryMutex());
        auto instance = registry().lock();
        if (instance == nullptr)
        {
            instance = std::make_shared<Shared>();
            registry() = instance;
        }
        return instance;
    }

    // The last owner destroys it here, under the registry's lock.
    static void release (std::shared_ptr<Shared>& owner)
    {
        const std::lock_guard<std::mutex> lock (registryMutex());
        owner.reset();
    }

    void timerCallback() override
    {
        if (isFrameworkMessageThread (juce::Thread::getCurrentThread()) && waiter->arm())
            stopTimer();
    }

    static std::mutex& registryMutex()
    {
        static std::mutex mutex;
        return mutex;
    }

    static std::weak_ptr<Shared>& registry()
    {
        static std::weak_ptr<Shared> instance;
        return instance;
    }

    std::shared_ptr<Waiter> waiter;
};

QuietMessageThread::QuietMessageThread() : shared (Shared::acquire()) {}

QuietMessageThread::~QuietMessageThread()
{
    Shared::release (shared);
}

#else

struct QuietMessageThread::Shared
{
};

QuietMessageThread::QuietMessageThread() = default;
QuietMessageThread::~QuietMessageThread() = default;

#endif
} // namespace platform
