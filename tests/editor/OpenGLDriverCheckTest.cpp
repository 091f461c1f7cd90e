/*
 * Feeds renderer names to the static driver check and expects software rasterisers, and only
 * those, to be recognised.
 */
#include "editor/OpenGLDriverCheck.h"

#include <gtest/gtest.h>

TEST (OpenGLDriverCheckTest, TellsSoftwareRasterisersFromHardware)
{
    // The telling words may stand anywhere: in the D3D12 entry they come inside the brackets, so
    // comparing the start of the name would not be enough.
    const std::pair<const char*, bool> renderers[] {
        { "llvmpipe (LLVM 15.0.6, 256 bits)", true },
        { "softpipe", true },
        { "Software Rasterizer", true },
        { "SwiftShader Device (LLVM 10.0.0)", true },
        { "GDI Generic", true },
        { "D3D12 (Microsoft Basic Render Driver)", true },
        // Hardware drivers that also name LLVM or Mesa.
        { "AMD Radeon RX 6800 XT (navi21, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false },
        { "Mesa Intel(R) UHD Graphics 630 (CFL GT2)", false },
        { "NVIDIA GeForce RTX 3070/PCIe/SSE2", false },
        { "SVGA3D; build: RELEASE;  LLVM;", false },
        { "", false },
    };

    for (const auto& [name, software] : renderers)
        EXPECT_EQ (OpenGLDriverCheck::isSoftwareRenderer (name), software) << name;
}
