#pragma once

// Counts the heap allocations (global operator new) that the current thread makes while
// an instance lives. The replacement operators live in AllocationCounter.cpp and serve
// the whole test program; they count nothing unless a counter is alive on that thread.
class ScopedAllocationCounter
{
public:
    ScopedAllocationCounter() noexcept;
    ~ScopedAllocationCounter();

    [[nodiscard]] long getCount() const noexcept;

    ScopedAllocationCounter (const ScopedAllocationCounter&) = delete;
    ScopedAllocationCounter& operator= (const ScopedAllocationCounter&) = delete;

private:
    long start;
};
