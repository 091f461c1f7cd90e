#pragma once

#include <string>

// Loads a plug-in's shared library at run time: dlopen on Linux, LoadLibraryW on Windows.
class PluginLibrary
{
public:
    explicit PluginLibrary (const std::string& utf8Path);
    ~PluginLibrary();

    PluginLibrary (const PluginLibrary&) = delete;
    PluginLibrary& operator= (const PluginLibrary&) = delete;

    [[nodiscard]] bool isLoaded() const noexcept { return handle != nullptr; }
    [[nodiscard]] void* findSymbol (const char* name) const;
    [[nodiscard]] const std::string& getError() const noexcept { return error; }

private:
    void* handle = nullptr;
    std::string error;
};

// A fresh folder under the system's temporary folder; removed with everything in it
// when the object goes.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();

    TemporaryFolder (const TemporaryFolder&) = delete;
    TemporaryFolder& operator= (const TemporaryFolder&) = delete;

    [[nodiscard]] const std::string& getPath() const noexcept { return path; }

private:
    std::string path;
};

// Points the user's home (HOME, and USERPROFILE on Windows) at a folder.
void setHomeFolder (const std::string& utf8Path);

// Bytes the C heap currently holds, or -1 where the platform cannot say.
[[nodiscard]] long long heapBytesInUse();
