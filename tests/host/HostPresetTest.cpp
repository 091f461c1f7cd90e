/*
 * Checks the preset files a new instance writes into its home folder, and the preset it starts
 * with. The factory sheet is the reference for both: first the set of file names, then each file's
 * bytes, then the 36 parameter values, translated from file order to host order.
 */
#include "HostFixture.h"

#include "../FactoryPresetSheet.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace
{
namespace fs = std::filesystem;

// Where the parameter of each host index sits in the preset files' order.
constexpr int fileIndexOfHostIndex[36] = { 0, 2, 3, 1, 4, 5, 7, 8, 6, 9, 10, 11, 12, 13, 14, 15, 16, 17,
                                           18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35 };

std::string readBytes (const fs::path& file)
{
    // Binary, so that line endings are compared as they stand on disk. A file that cannot be
    // opened reads as empty.
    std::ifstream in (file, std::ios::binary);
    return { std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char>() };
}

fs::path presetRoot (const std::string& home)
{
    // A Windows build under Wine reports its own Documents folder through this variable.
    if (const char* documents = std::getenv ("DUSKHARROW_DOCUMENTS"))
        return fs::path (documents) / "VantrelStudio_DuskharowCompressor";

    return fs::path (home) / "Documents" / "VantrelStudio_DuskharowCompressor";
}
} // namespace

TEST_F (HostTest, NewInstanceWritesTheFactoryFilesAndLoadsBassBoss)
{
    const auto root = presetRoot (home.getPath());

    std::set<std::string> expected, found;
    for (const auto& row : factorySheet)
        expected.insert (std::string (row.folder) + "/" + row.name + ".vntco");

    for (const auto* folder : { "Bass", "Drum", "Other" })
    {
        // Iterating over a missing folder would throw, so the test stops here first.
        ASSERT_TRUE (fs::is_directory (root / folder)) << (root / folder);
        for (const auto& entry : fs::directory_iterator (root / folder))
            found.insert (std::string (folder) + "/" + entry.path().filename().string());
    }
    // Comparing whole sets makes a stray file fail as well as a missing one.
    EXPECT_EQ (found, expected);

    for (const auto& row : factorySheet)
    {
        SCOPED_TRACE (row.name);
        EXPECT_EQ (readBytes (root / row.folder / (std::string (row.name) + ".vntco")), expectedFactoryFileText (row));
    }

    const auto& bassBoss = factorySheet[3];
    // Guards the fixed index above against a reordered sheet.
    ASSERT_EQ (std::string (bassBoss.name), "Bass Boss");
    for (int hostIndex = 0; hostIndex < 36; ++hostIndex)
    {
        SCOPED_TRACE (hostIndex);
        // Host index 1, for example, takes the row's value 2, and host index 8 its value 6.
        const auto expectedValue = std::strtof (bassBoss.values[fileIndexOfHostIndex[hostIndex]], nullptr);
        EXPECT_NEAR (plugin->getParameter (hostIndex), expectedValue, 1.0e-5f);
    }
}
