/*
 * Wraps what the host tests need from the operating system: loading a shared library, a temporary
 * folder, the home variables and the size of the heap. Paths are UTF-8 throughout and are widened
 * just before the Windows calls. Failures are reported through state or return values: a null
 * handle with an error text, an empty path, or -1.
 */
#include "PluginLibrary.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#if defined(_WIN32)
 #include <malloc.h>
 #include <windows.h>
#else
 #include <dlfcn.h>
 #include <unistd.h>
 #if defined(__GLIBC__)
  #include <malloc.h>
 #endif
#endif

namespace
{
#if defined(_WIN32)
// The length includes the terminating zero, hence the minus one: "é" is two bytes, gives a length
// of 2 and a string of one character. Text that cannot be converted gives an empty string.
std::wstring widen (const std::string& utf8)
{
    const int length = MultiByteToWideChar (CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring wide ((size_t) (length > 0 ? length - 1 : 0), L'\0');
    if (length > 1)
        MultiByteToWideChar (CP_UTF8, 0, utf8.c_str(), -1, wide.data(), length);
    return wide;
}
#endif

long long processId()
{
#if defined(_WIN32)
    return (long long) GetCurrentProcessId();
#else
    return (long long) getpid();
#endif
}
} // namespace

PluginLibrary::PluginLibrary (const std::string& utf8Path)
{
#if defined(_WIN32)
    handle = (void*) LoadLibraryW (widen (utf8Path).c_str());
    if (handle == nullptr)
        error = "LoadLibraryW failed with error " + std::to_string ((unsigned long) GetLastError());
#else
    // RTLD_NOW resolves all functions at once, so a missing one fails here and not in the middle
    // of a test.
    handle = dlopen (utf8Path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        if (const char* message = dlerror())
            error = message;
#endif
}

// Pointers obtained from findSymbol must not be used after this.
PluginLibrary::~PluginLibrary()
{
    if (handle == nullptr)
        return;
#if defined(_WIN32)
    FreeLibrary ((HMODULE) handle);
#else
    dlclose (handle);
#endif
}

void* PluginLibrary::findSymbol (const char* name) const
{
    if (handle == nullptr)
        return nullptr;
#if defined(_WIN32)
    return (void*) GetProcAddress ((HMODULE) handle, name);
#else
    return dlsym (handle, name);
#endif
}

TemporaryFolder::TemporaryFolder()
{
    namespace fs = std::filesystem;
    // Tells apart folders made by one process, even within the same clock tick.
    static std::atomic<int> counter { 0 };
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();

    for (int attempt = 0; attempt < 100 && path.empty(); ++attempt)
    {
        const auto candidate = fs::temp_directory_path()
                               / ("duskharrow-host-" + std::to_string (processId()) + "-" + std::to_string (stamp)
                                  + "-" + std::to_string (counter++));
        std::error_code ec;
        // False also when the folder already exists, so the path is only set for a folder created
        // here, and the destructor removes no other. After 100 failed attempts it stays empty.
        if (fs::create_directory (candidate, ec))
            path = candidate.u8string();
    }
}

TemporaryFolder::~TemporaryFolder()
{
    if (path.empty())
        return;
    std::error_code ec;
    std::filesystem::remove_all (std::filesystem::u8path (path), ec);
}

void setHomeFolder (const std::string& utf8Path)
{
#if defined(_WIN32)
    _wputenv_s (L"HOME", widen (utf8Path).c_str());
    _wputenv_s (L"USERPROFILE", widen (utf8Path).c_str());
#else
    setenv ("HOME", utf8Path.c_str(), 1);
#endif
}

long long heapBytesInUse()
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const auto info = mallinfo2();
    // Large blocks that glibc maps separately are not in uordblks, so both figures are needed.
    return (long long) (info.uordblks + info.hblkhd);
#elif defined(_WIN32)
    // The C runtime's heap, which operator new and malloc draw from.
    long long total = 0;
    _HEAPINFO entry {};
    int status;
    while ((status = _heapwalk (&entry)) == _HEAPOK)
        if (entry._useflag == _USEDENTRY)
            total += (long long) entry._size;
    // Any other status means the walk broke off, and a partial total would mislead.
    return status == _HEAPEND || status == _HEAPEMPTY ? total : -1;
#else
    return -1;
#endif
}
