#pragma once

#include <chrono>

// Counts the system calls that one thread makes, and still lets each one through: a seccomp
// filter installed on that thread alone traps every call not made from the counter's own
// trampoline, and the signal handler counts it and makes it from there. Linux on x86-64 only,
// and not under the thread sanitizer; elsewhere isAvailable is false.
class SystemCallCounter
{
public:
    [[nodiscard]] static bool isAvailable() noexcept;

    // On the thread to watch, once (the filter stays for the thread's life: give it a thread
    // of its own). False when the system refuses the filter.
    [[nodiscard]] static bool installOnThisThread() noexcept;

    // Counting happens only while armed; the watched thread arms and disarms it.
    static void arm() noexcept;
    static void disarm() noexcept;

    [[nodiscard]] static int getCount() noexcept;
    // The number of the first call counted, -1 for none: what to look for when it fails.
    [[nodiscard]] static int getFirstCallNumber() noexcept;

    // Waits without a system call (the clock is read without entering the kernel), so that
    // other threads run meanwhile while the counter watches this one.
    static void spin (std::chrono::microseconds duration) noexcept
    {
        const auto until = std::chrono::steady_clock::now() + duration;
        while (std::chrono::steady_clock::now() < until)
        {
        }
    }
};
