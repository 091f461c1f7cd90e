/*
 * Routes the global operator new forms through two helpers that raise a per-thread tally and take
 * memory from the C heap, and the delete forms straight to std::free. A counter object opens
 * counting on its thread and reads the tally as a difference from its start. Construct, read and
 * destroy it on one thread, since both variables are thread-local.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace
{
// A depth rather than a flag, so that with nested counters the inner one's end leaves the outer
// one counting.
thread_local int activeCounters = 0;
thread_local long allocations = 0;

void* allocate (std::size_t size)
{
    // Counted before the request is made, so a failed attempt counts too.
    if (activeCounters > 0)
        ++allocations;
    // malloc may return null for zero bytes, which would look like a failure here, so one byte is
    // requested.
    if (void* memory = std::malloc (size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    if (activeCounters > 0)
        ++allocations;
    const auto align = static_cast<std::size_t> (alignment);
    // Rounds the size up to a multiple of the alignment, as C11 asked of aligned_alloc: 100 bytes
    // at 64 become 163 / 64 * 64 = 128.
    if (void* memory = std::aligned_alloc (align, (size + align - 1) / align * align))
        return memory;
    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
void* operator new[] (std::size_t size, std::align_val_t alignment) { return allocateAligned (size, alignment); }
// The nothrow forms too: left to the runtime, they would be neither counted nor freed by
// the allocator that made them (a sanitizer's runtime brings its own).
void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    // An exception leaving a noexcept function would end the program, so failure becomes null.
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}
void* operator new (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    try { return allocateAligned (size, alignment); } catch (...) { return nullptr; }
}
void* operator new[] (std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    try { return allocateAligned (size, alignment); } catch (...) { return nullptr; }
}
void operator delete (void* memory, const std::nothrow_t&) noexcept { std::free (memory); }
void operator delete[] (void* memory, const std::nothrow_t&) noexcept { std::free (memory); }
void operator delete (void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::align_val_t, const std::nothrow_t&) noexcept { std::free (memory); }
// Size and alignment can be ignored throughout, because std::free takes memory from both malloc
// and aligned_alloc.
void operator delete (void* memory) noexcept { std::free (memory); }
void operator delete[] (void* memory) noexcept { std::free (memory); }
void operator delete (void* memory, std::size_t) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::size_t) noexcept { std::free (memory); }
void operator delete (void* memory, std::align_val_t) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::align_val_t) noexcept { std::free (memory); }
void operator delete (void* memory, std::size_t, std::align_val_t) noexcept { std::free (memory); }
void operator delete[] (void* memory, std::size_t, std::align_val_t) noexcept { std::free (memory); }

// The tally is never reset: starting at 5 and reading at 8 gives 3.
ScopedAllocationCounter::ScopedAllocationCounter() noexcept : start (allocations) { ++activeCounters; }
ScopedAllocationCounter::~ScopedAllocationCounter() { --activeCounters; }
long ScopedAllocationCounter::getCount() const noexcept { return allocations - start; }
