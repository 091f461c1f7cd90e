#pragma once

#include <juce_core/juce_core.h>

#include <functional>

namespace platform
{
// The host callback as the framework's VST 2 wrapper hands it to the processor: opcode, index,
// value, ptr, opt; the effect is bound in.
using VstHostCallback = std::function<juce::pointer_sized_int (juce::int32, juce::int32, juce::pointer_sized_int, void*, float)>;

// Tells the host of a parameter's new normalised value (audioMasterAutomate), on any thread,
// the audio thread included: nothing on the way takes a lock or calls the system.
void automateHost (const VstHostCallback& host, int hostIndex, float normalised) noexcept;

// While one lives, an automation call that the framework's wrapper makes on this thread for
// that parameter does not reach the host: for passing on to the listeners a value that the host
// has already been sent.
class ScopedFrameworkAutomationMute
{
public:
    explicit ScopedFrameworkAutomationMute (int hostIndex) noexcept;
    ~ScopedFrameworkAutomationMute();

private:
    int previous;

    JUCE_DECLARE_NON_COPYABLE (ScopedFrameworkAutomationMute)
};
} // namespace platform
