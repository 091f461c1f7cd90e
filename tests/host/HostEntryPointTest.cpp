#include "HostFixture.h"

#include <cmath>
#include <limits>

// Every name under which a host may look the plug-in up hands out the same guarded effect.

namespace
{
constexpr int hostTreshold = 0, hostBypass = 8;

// The number hosts send for effSetBypass; only our layer in front of the framework knows it.
constexpr int hostSetBypass = 44;

enum class Export
{
    required,
    optional,
    never
};

struct EntryName
{
    const char* symbol;
    Export exported;
};

constexpr EntryName entryNames[] = {
    { "VSTPluginMain", Export::required },
#if defined(__linux__)
    // What older Linux hosts look up.
    { "main", Export::required },
#else
    { "main", Export::optional },
#endif
    // The framework's own entry, which the guarded one calls under this name.
    { "duskharrowFrameworkVstEntry", Export::never },
};
} // namespace

TEST_F (HostTest, EveryExportedEntryPointIsGuarded)
{
    for (const auto& name : entryNames)
    {
        SCOPED_TRACE (name.symbol);
        const auto entry = findEntryPoint (name.symbol);

        if (entry == nullptr)
        {
            EXPECT_NE (name.exported, Export::required) << "not exported";
            continue;
        }
        EXPECT_NE (name.exported, Export::never) << "exported";

        VstInstance instance (entry);
        ASSERT_TRUE (instance.isOpen());
        EXPECT_EQ (instance.getEffect().dispatcher, plugin->getEffect().dispatcher);
        EXPECT_EQ (instance.getEffect().processReplacing, plugin->getEffect().processReplacing);

        EXPECT_EQ (instance.dispatch (hostSetBypass, 0, 1), 1);
        EXPECT_EQ (instance.getParameter (hostBypass), 1.0f);

        instance.setParameter (hostTreshold, 0.25f);
        instance.setParameter (hostTreshold, std::numeric_limits<float>::quiet_NaN());
        EXPECT_EQ (instance.getParameter (hostTreshold), 0.25f);
    }
}
