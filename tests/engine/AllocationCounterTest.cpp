#include "AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

namespace
{
std::vector<int> sortValues (64);
}

// Every form of the global operator new is counted, and each allocation goes back to the
// allocator that made it, the nothrow forms included: the standard library takes them for its
// temporary buffers (a stable sort), and a sanitizer's runtime would otherwise serve them.
TEST (AllocationCounter, CountsEveryFormOfNewAndFreesWhatItMade)
{
    struct alignas (64) Wide
    {
        char bytes[64];
    };

    const std::pair<const char*, void (*)()> forms[] = {
        { "new", [] { delete new int (1); } },
        { "new[]", [] { delete[] new int[4]; } },
        { "aligned new", [] { delete new Wide {}; } },
        { "nothrow new", [] { delete new (std::nothrow) int (1); } },
        { "nothrow new[]", [] { delete[] new (std::nothrow) int[4]; } },
        { "aligned nothrow new", [] { delete new (std::nothrow) Wide {}; } },
        { "a stable sort's buffer", [] {
              for (size_t i = 0; i < sortValues.size(); ++i)
                  sortValues[i] = (int) ((i * 37) % sortValues.size());
              std::stable_sort (sortValues.begin(), sortValues.end());
          } },
    };

    for (const auto& [name, allocate] : forms)
    {
        const ScopedAllocationCounter counter;
        allocate();
        EXPECT_GE (counter.getCount(), 1) << name;
    }
}
