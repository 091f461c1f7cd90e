#pragma once

#include <memory>

namespace platform
{
// While one exists, the framework's own message thread in a plug-in on Linux (the one that
// runs the queue while no editor is open) sleeps until a message, an event or a timer is due,
// instead of looking for them every millisecond. Nothing changes while a host's idle calls run
// the queue (an editor open), nor elsewhere than on Linux. One per instance; they share the
// work. Made and destroyed on the thread that makes and destroys instances.
class QuietMessageThread
{
public:
    QuietMessageThread();
    ~QuietMessageThread();

    QuietMessageThread (const QuietMessageThread&) = delete;
    QuietMessageThread& operator= (const QuietMessageThread&) = delete;

    // The name of the framework's thread this quiets.
    static constexpr const char* frameworkThreadName = "JUCE Plugin Message Thread";

private:
    struct Shared;
    std::shared_ptr<Shared> shared;
};
} // namespace platform
