#include "PluginLibrary.h"

#include <gtest/gtest.h>

int main (int argc, char** argv)
{
    // Before the plug-in is loaded: nothing of it may ever see the real home folder.
    const TemporaryFolder home;
    if (home.getPath().empty())
        return 1;
    setHomeFolder (home.getPath());

    testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
