#pragma once

#include <set>

#if defined(__linux__)
 #include <cstdlib>
 #include <dirent.h>

// The ids of this process's threads now, from /proc.
inline std::set<long> threadIdsOfThisProcess()
{
    std::set<long> ids;
    if (auto* tasks = opendir ("/proc/self/task"))
    {
        while (const auto* entry = readdir (tasks))
            if (entry->d_name[0] != '.')
                ids.insert (std::strtol (entry->d_name, nullptr, 10));
        closedir (tasks);
    }
    return ids;
}
#endif
