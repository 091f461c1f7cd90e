// The block road's sample loops once more, for x86-64-v3 (AVX2, FMA, BMI2). Only this
// file is built for that level; everything it includes before the target switch stays
// baseline code, and the loops themselves land in a namespace of their own.
#include "engine/BlockKernels.h"

#if defined(__GNUC__) && (defined(__x86_64__) || defined(_M_X64))
#pragma GCC push_options
#pragma GCC target("arch=x86-64-v3")

// The target switch does not reach the preprocessor in C++: what the loops may use, they
// are told here.
#define DUSKHARROW_KERNELS_NAMESPACE blockKernels::x86V3
#define DUSKHARROW_KERNELS_SHORT_LADDER 1
#include "engine/KernelBodies.h"
#undef DUSKHARROW_KERNELS_SHORT_LADDER
#undef DUSKHARROW_KERNELS_NAMESPACE

#pragma GCC pop_options

namespace blockKernels
{
const Table* x86V3Table() noexcept
{
    return &x86V3::table;
}
} // namespace blockKernels
#else
namespace blockKernels
{
const Table* x86V3Table() noexcept
{
    return nullptr;
}
} // namespace blockKernels
#endif
