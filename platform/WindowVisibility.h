#pragma once

namespace platform
{
// Whether a native window (a component peer's handle) can be seen: it and every window
// above it are mapped and its top-level window is not minimised. A host may hide the
// window it gave a plug-in instead of closing the editor; the framework's own notion of
// showing does not see that. Message thread; a null handle is not on screen.
[[nodiscard]] bool isNativeWindowViewable (void* nativeHandle);
} // namespace platform
