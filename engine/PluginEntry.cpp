#include "engine/PluginProcessor.h"
#include "platform/VstEffectGuard.h"

juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new VantrelCompressorAudioProcessor();
}

// The framework's VST 2 entry, renamed by the build (cmake/Plugin.cmake) so that hosts find
// this one, which puts our guard in front of the effect it returns. On Linux the build also
// points the older exported name "main" here.
extern "C" AEffect* duskharrowFrameworkVstEntry (audioMasterCallback host);

#if JUCE_WINDOWS
 #define DUSKHARROW_VST_EXPORT extern "C" __declspec (dllexport)
#else
 #define DUSKHARROW_VST_EXPORT extern "C" __attribute__ ((visibility ("default")))
#endif

DUSKHARROW_VST_EXPORT AEffect* VSTPluginMain (audioMasterCallback host);

DUSKHARROW_VST_EXPORT AEffect* VSTPluginMain (audioMasterCallback host)
{
    // The host's own bypass switches "Bypass", so that the sound passes as it does with ours.
    return platform::openGuardedVstEffect (duskharrowFrameworkVstEntry, host, getHostIndex (Bypass));
}
