#include "engine/BlockKernels.h"

#include <atomic>

namespace blockKernels
{
const Table* x86V3Table() noexcept; // null where this build has none

namespace
{
bool processorRunsX86V3() noexcept
{
#if defined(__GNUC__) && (defined(__x86_64__) || defined(_M_X64))
    // Reads cpuid (and, for AVX, whether the system saves the vector registers) once;
    // works the same in the Windows DLL, where no loader resolves functions for us.
    __builtin_cpu_init();
    return __builtin_cpu_supports ("x86-64-v3") != 0;
#else
    return false;
#endif
}

const Table* tableOf (Build build) noexcept
{
    if (build == Build::x86V3)
        return x86V3Table() != nullptr && processorRunsX86V3() ? x86V3Table() : nullptr;
    return &baseline::table;
}

const Table* chooseTable() noexcept
{
    const auto* fast = tableOf (Build::x86V3);
    return fast != nullptr ? fast : &baseline::table;
}

// Chosen while the library loads; kernels() chooses again if it runs first. Either way
// the choice is the same, and a plain atomic pointer holds it: no lock, no allocation.
std::atomic<const Table*> chosen { chooseTable() };
} // namespace

const Table& kernels() noexcept
{
    auto* table = chosen.load (std::memory_order_relaxed);
    if (table == nullptr)
    {
        table = chooseTable();
        chosen.store (table, std::memory_order_relaxed);
    }
    return *table;
}

Build activeBuild() noexcept
{
    return &kernels() == &baseline::table ? Build::baseline : Build::x86V3;
}

bool isAvailable (Build build) noexcept
{
    return tableOf (build) != nullptr;
}

bool useBuild (Build build) noexcept
{
    const auto* table = tableOf (build);
    if (table == nullptr)
        return false;
    chosen.store (table, std::memory_order_relaxed);
    return true;
}
} // namespace blockKernels
