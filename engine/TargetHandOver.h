#pragma once

#include <atomic>

// A ramp target written by a parameter callback on the message thread, or by the audio thread
// itself when it wrote the parameter; the last value stored wins. The audio thread hands it to
// its smoother when a new one has been written since it last took one:
// counting writes rather than comparing values lets a first target through that equals
// the initial value, and a snap of the smoother to its parameter (skipWritten) is not
// undone by a target written before it.
class TargetHandOver
{
public:
    void write (float value) noexcept
    {
        target.store (value, std::memory_order_relaxed);
        writes.fetch_add (1, std::memory_order_release);
    }

    // The audio thread's own write: the same hand-over, flagged on this side rather than
    // counted, since a locked increment costs more than the rest of the write.
    void writeOwn (float value) noexcept
    {
        target.store (value, std::memory_order_relaxed);
        ownWritten = true;
    }

    void skipWritten() noexcept
    {
        taken = writes.load (std::memory_order_acquire);
        ownWritten = false;
    }

    bool takeNew (float& value) noexcept
    {
        const auto count = writes.load (std::memory_order_acquire);
        if (count == taken && ! ownWritten)
            return false;
        taken = count;
        ownWritten = false;
        value = target.load (std::memory_order_relaxed);
        return true;
    }

private:
    std::atomic<float> target { 0.0f };
    std::atomic<unsigned> writes { 0 };
    unsigned taken = 0; // audio thread
    bool ownWritten = false; // audio thread
};
