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
    // The operators called by name: a new-expression whose delete follows may be left out.
    const std::pair<const char*, void (*)()> forms[] = {
        { "new", [] { ::operator delete (::operator new (16)); } },
        { "new[]", [] { ::operator delete[] (::operator new[] (16)); } },
        { "aligned new", [] { ::operator delete (::operator new (64, std::align_val_t (64)), std::align_val_t (64)); } },
        { "nothrow new", [] { ::operator delete (::operator new (16, std::nothrow)); } },
        { "nothrow new[]", [] { ::operator delete[] (::operator new[] (16, std::nothrow)); } },
        { "aligned nothrow new", [] { ::operator delete (::operator new (64, std::align_val_t (64), std::nothrow), std::align_val_t (64)); } },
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
