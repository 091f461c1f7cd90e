#include "platform/VstEffectGuard.h"

#include "platform/HostAutomation.h"
#include "platform/WindowHolds.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

namespace platform
{
namespace
{
// The numbers hosts send for the requests that the interface header knows only by a stand-in
// (the values of the VST 2.4 interface as hosts implement it), mapped to the stand-ins that
// the framework's wrapper was built with. Without this, effSetBypass never arrives although
// canDo ("bypass") says yes; the layer answers that one itself (see setBypass).
constexpr VstInt32 hostSetBypass = 44;

struct MappedOpcode
{
    VstInt32 sent;
    VstInt32 framework;
};

constexpr MappedOpcode mappedOpcodes[] = {
    { hostSetBypass, effSetBypass },
    { 52, effGetTailSize },
    { 57, effKeysRequired },
    { 78, effGetNumMidiInputChannels },
    { 79, effGetNumMidiOutputChannels },
};

// The wrapper's own block size until a host announces one.
constexpr int frameworkDefaultBlockSize = 1024;

// Far beyond any host's block; a larger announcement would only make the framework allocate
// gigabytes on resume.
constexpr VstIntPtr largestBlockSize = 1 << 20;

// A stand-in number arriving from a host is nobody's request: -1.
VstInt32 frameworkOpcodeOf (VstInt32 opcode) noexcept
{
    for (const auto& mapped : mappedOpcodes)
    {
        if (opcode == mapped.sent)
            return mapped.framework;
        if (opcode == mapped.framework)
            return -1;
    }

    return opcode;
}

struct Layer
{
    // A copy of the framework's effect, whose `object` is still the framework's wrapper: the
    // wrapper's callbacks find themselves through it.
    AEffect framework {};
    audioMasterCallback host = nullptr;
    int bypassParameter = -1;

    std::atomic<bool> running { false };
    std::atomic<int> callsInProcess { 0 };

    // While an editor is open the host's user-interface thread is the framework's message
    // thread, and only its effEditIdle calls run the framework's messages.
    std::atomic<int> callsInIdle { 0 };
    // Between a successful effEditOpen and effEditClose.
    std::atomic<bool> editorOpen { false };

    int announcedBlockSize = frameworkDefaultBlockSize;
    int pieceSize = 0; // the announced size at the last resume: what the framework prepared for

    // Sized on resume, while no block runs.
    std::vector<float> silence;                   // in place of a missing input
    std::vector<std::vector<float>> spareOutputs; // in place of a missing or repeated output
    std::vector<float*> pieceInputs, pieceOutputs;
    std::vector<bool> outputRepeats;
};

Layer& layerOf (AEffect* effect) noexcept
{
    return *static_cast<Layer*> (effect->object);
}

// Called before the framework frees or replaces what a running block uses. Bounded, so that a
// host whose audio thread is stuck cannot stall its own user-interface thread here.
void stopProcessing (Layer& layer) noexcept
{
    layer.running.store (false);

    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::milliseconds (500);
    while (layer.callsInProcess.load() != 0 && std::chrono::steady_clock::now() < giveUpAt)
        std::this_thread::yield();
}

thread_local int callsInIdleOnThisThread = 0;

// A close from one thread while another is still inside effEditIdle (which a file dialog just
// cancelled kept there) waits, bounded, until that call has returned: the framework would
// otherwise delete the editor under it.
void waitForIdleOnOtherThreads (Layer& layer) noexcept
{
    const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::seconds (2);
    while (layer.callsInIdle.load() > callsInIdleOnThisThread && std::chrono::steady_clock::now() < giveUpAt)
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
}

void prepareBuffers (Layer& layer)
{
    layer.pieceSize = layer.announcedBlockSize;
    layer.silence.assign ((size_t) layer.pieceSize, 0.0f);
    for (auto& spare : layer.spareOutputs)
        spare.assign ((size_t) layer.pieceSize, 0.0f);
}

// The framework's own handler would switch a flag that it also writes from a parameter
// listener on whatever thread sets the parameter, while the audio thread reads it: instead,
// the parameter is set as the host's setParameter sets it, and the host hears of it.
VstIntPtr setBypass (AEffect* effect, Layer& layer, bool bypassed)
{
    if (layer.bypassParameter < 0)
        return 0;

    const float value = bypassed ? 1.0f : 0.0f;
    layer.framework.setParameter (&layer.framework, layer.bypassParameter, value);
    if (layer.host != nullptr)
        layer.host (effect, audioMasterAutomate, layer.bypassParameter, 0, nullptr, value);
    return 1;
}

VstIntPtr dispatch (AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    auto& layer = layerOf (effect);
    const auto forward = [&] (VstInt32 frameworkOpcode) {
        return layer.framework.dispatcher (&layer.framework, frameworkOpcode, index, value, ptr, opt);
    };

    switch (const auto frameworkOpcode = frameworkOpcodeOf (opcode))
    {
        case -1:
            return 0;

        case effSetBypass:
            return setBypass (effect, layer, value != 0);

        case effSetSampleRate:
            // The last usable rate stays.
            if (! (std::isfinite (opt) && opt > 0.0f))
                return 0;
            return forward (frameworkOpcode);

        case effSetBlockSize:
            if (value < 1 || value > largestBlockSize)
                return 0;
            layer.announcedBlockSize = (int) value;
            return forward (frameworkOpcode);

        case effMainsChanged:
        {
            stopProcessing (layer);
            if (value == 0)
                return forward (frameworkOpcode);

            prepareBuffers (layer);
            const auto result = forward (frameworkOpcode);
            layer.running.store (true);
            return result;
        }

        case effEditIdle:
        {
            // With no editor the framework would stop its own message thread, run the queue on
            // the host's and start a new message thread, at every call; that thread already
            // runs the queue meanwhile.
            ++layer.callsInIdle; // counted first, so that a close on another thread waits for it
            if (! layer.editorOpen.load())
            {
                --layer.callsInIdle;
                return 0;
            }
            ++callsInIdleOnThisThread;
            const auto result = forward (frameworkOpcode);
            --callsInIdleOnThisThread;
            --layer.callsInIdle;
            return result;
        }

        case effEditOpen:
        {
            const auto result = forward (frameworkOpcode);
            layer.editorOpen.store (result != 0);
            return result;
        }

        case effEditClose:
            releaseWindowHolds();
            waitForIdleOnOtherThreads (layer);
            // An idle call that comes meanwhile finds no editor.
            layer.editorOpen.store (false);
            return forward (frameworkOpcode);

        case effClose:
        {
            releaseWindowHolds();
            waitForIdleOnOtherThreads (layer);
            // A window still open goes first, as effEditClose takes it down: the framework's
            // own close would wait for the host's user-interface thread (which a host closing
            // from elsewhere may never run again), and restarts its own message thread while
            // it is still deleting the window.
            if (layer.editorOpen.exchange (false))
                forward (effEditClose);
            stopProcessing (layer);
            const auto result = forward (frameworkOpcode); // deletes the framework's wrapper and this effect
            delete &layer;
            return result;
        }

        default:
            return forward (frameworkOpcode);
    }
}

// The host of the effect that this thread is opening, while the framework builds it; and the
// host of the last effect opened, for the framework's threads in that time.
thread_local audioMasterCallback hostOfEntry = nullptr;
std::atomic<audioMasterCallback> lastHost { nullptr };

// The parameter whose automation calls the framework makes on this thread are held back.
thread_local int mutedHostIndex = -1;

// What automateHost passes as `ptr`: the relay knows such a call at once, without reading any
// thread-local state on the audio thread.
char directAutomation = 0;

VstIntPtr relayToHost (AEffect* effect, VstInt32 opcode, VstInt32 index, VstIntPtr value, void* ptr, float opt)
{
    if (opcode == audioMasterAutomate)
    {
        if (ptr == &directAutomation)
            ptr = nullptr;
        else if (index == mutedHostIndex)
            return 0;
    }

    audioMasterCallback host = nullptr;
    if (effect != nullptr && effect->dispatcher == dispatch)
        host = layerOf (effect).host;
    else if (hostOfEntry != nullptr)
        host = hostOfEntry;
    else
        host = lastHost.load();

    return host != nullptr ? host (effect, opcode, index, value, ptr, opt) : 0;
}

void setParameter (AEffect* effect, VstInt32 index, float value)
{
    if (! std::isfinite (value))
        return;

    auto& layer = layerOf (effect);
    layer.framework.setParameter (&layer.framework, index, value);
}

float getParameter (AEffect* effect, VstInt32 index)
{
    auto& layer = layerOf (effect);
    return layer.framework.getParameter (&layer.framework, index);
}

template <typename Sample>
void clearOutputs (Sample** outputs, int numOutputs, int numSamples) noexcept
{
    if (outputs == nullptr)
        return;

    for (int channel = 0; channel < numOutputs; ++channel)
        if (outputs[channel] != nullptr)
            std::fill (outputs[channel], outputs[channel] + numSamples, Sample());
}

void processPieces (Layer& layer, float** inputs, float** outputs, int numSamples) noexcept
{
    const int numInputs = (int) layer.pieceInputs.size();
    const int numOutputs = (int) layer.pieceOutputs.size();

    // A channel pointer that an earlier channel already uses gets a spare one, copied over
    // afterwards as the framework's own copy would do: the later channel wins.
    for (int channel = 0; channel < numOutputs; ++channel)
    {
        const auto* output = outputs != nullptr ? outputs[channel] : nullptr;
        bool repeats = false;
        for (int earlier = 0; earlier < channel && output != nullptr && ! repeats; ++earlier)
            repeats = outputs[earlier] == output;
        layer.outputRepeats[(size_t) channel] = repeats;
    }

    for (int done = 0; done < numSamples; done += layer.pieceSize)
    {
        const int count = std::min (layer.pieceSize, numSamples - done);

        for (int channel = 0; channel < numInputs; ++channel)
        {
            auto* input = inputs != nullptr ? inputs[channel] : nullptr;
            layer.pieceInputs[(size_t) channel] = input != nullptr ? input + done : layer.silence.data();
        }

        for (int channel = 0; channel < numOutputs; ++channel)
        {
            auto* output = outputs != nullptr ? outputs[channel] : nullptr;
            const bool ownBuffer = output != nullptr && ! layer.outputRepeats[(size_t) channel];
            layer.pieceOutputs[(size_t) channel] = ownBuffer ? output + done : layer.spareOutputs[(size_t) channel].data();
        }

        layer.framework.processReplacing (&layer.framework, layer.pieceInputs.data(), layer.pieceOutputs.data(), count);

        for (int channel = 0; channel < numOutputs; ++channel)
            if (layer.outputRepeats[(size_t) channel])
                std::copy (layer.pieceOutputs[(size_t) channel], layer.pieceOutputs[(size_t) channel] + count, outputs[channel] + done);
    }
}

void processReplacing (AEffect* effect, float** inputs, float** outputs, VstInt32 numSamples)
{
    if (numSamples <= 0)
        return;

    auto& layer = layerOf (effect);

    // Counted before the flag is read, so that stopProcessing sees every call that could
    // still reach the framework.
    layer.callsInProcess.fetch_add (1);

    if (layer.running.load())
        processPieces (layer, inputs, outputs, numSamples);
    else
        clearOutputs (outputs, (int) layer.pieceOutputs.size(), numSamples); // the framework's buffers are gone

    layer.callsInProcess.fetch_sub (1);
}

// Not announced (effFlagsCanDoubleReplacing is off); a host that calls it anyway gets silence
// rather than the framework's path, which none of the guards above cover.
void processDoubleReplacing (AEffect* effect, double** /*inputs*/, double** outputs, VstInt32 numSamples)
{
    if (numSamples > 0)
        clearOutputs (outputs, effect->numOutputs, numSamples);
}
} // namespace

AEffect* guardVstEffect (AEffect* frameworkEffect, audioMasterCallback host, int bypassParameter)
{
    if (frameworkEffect == nullptr)
        return nullptr;

    auto* layer = new Layer();
    layer->framework = *frameworkEffect;
    layer->host = host;
    layer->bypassParameter = bypassParameter < frameworkEffect->numParams ? bypassParameter : -1;
    layer->pieceInputs.resize ((size_t) std::max (0, frameworkEffect->numInputs));
    layer->pieceOutputs.resize ((size_t) std::max (0, frameworkEffect->numOutputs));
    layer->outputRepeats.resize (layer->pieceOutputs.size());
    layer->spareOutputs.resize (layer->pieceOutputs.size());

    frameworkEffect->object = layer;
    frameworkEffect->dispatcher = dispatch;
    frameworkEffect->setParameter = setParameter;
    frameworkEffect->getParameter = getParameter;
    frameworkEffect->processReplacing = processReplacing;
    frameworkEffect->processDoubleReplacing = processDoubleReplacing;
    return frameworkEffect;
}

AEffect* openGuardedVstEffect (AEffect* (*frameworkEntry) (audioMasterCallback), audioMasterCallback host, int bypassParameter)
{
    if (frameworkEntry == nullptr)
        return nullptr;

    lastHost.store (host);
    const auto previousHost = std::exchange (hostOfEntry, host);
    auto* effect = guardVstEffect (frameworkEntry (relayToHost), host, bypassParameter);
    hostOfEntry = previousHost;
    return effect;
}

void automateHost (const VstHostCallback& host, int hostIndex, float normalised) noexcept
{
    if (host != nullptr)
        host (audioMasterAutomate, hostIndex, 0, &directAutomation, normalised);
}

ScopedFrameworkAutomationMute::ScopedFrameworkAutomationMute (int hostIndex) noexcept
    : previous (std::exchange (mutedHostIndex, hostIndex))
{
}

ScopedFrameworkAutomationMute::~ScopedFrameworkAutomationMute()
{
    mutedHostIndex = previous;
}
} // namespace platform
