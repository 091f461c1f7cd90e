/*
 * Plays the host's part of VST 2 for one plug-in instance: requests go out through the effect's
 * function pointers, and the plug-in's own questions come back through a static callback. The
 * effect's user field leads that callback to its instance. Opening must have succeeded before
 * dispatch, parameter or processing calls, which use the effect without a check. What the callback
 * reads or counts is atomic, because it may run on another thread.
 */
#include "VstInstance.h"

#include <cstring>

namespace
{
constexpr const char* hostVendor = "Duskharrow test host";
constexpr int hostVersion = 2400;

// strncpy fills a short text up with zeros, so the destination needs the full capacity; a longer
// text is cut to capacity - 1 characters.
void copyText (void* destination, const char* text, size_t capacity)
{
    std::strncpy (static_cast<char*> (destination), text, capacity - 1);
    static_cast<char*> (destination)[capacity - 1] = 0;
}
} // namespace

VstInstance::VstInstance (VstEntryPoint entry)
{
    if (entry == nullptr)
        return;

    effect = entry (&VstInstance::hostCallback);
    if (effect == nullptr)
        return;

    // Set before effOpen, so that callbacks made while the plug-in opens already find this
    // instance.
    effect->user = this;
    dispatch (effOpen);
}

VstInstance::~VstInstance()
{
    close();
}

void VstInstance::close()
{
    if (effect == nullptr)
        return;

    suspend();
    dispatch (effClose);
    // Clearing the pointer makes a second close, such as the destructor's after an explicit one,
    // do nothing.
    effect = nullptr;
}

VstIntPtr VstInstance::dispatch (int opcode, int index, VstIntPtr value, void* ptr, float opt)
{
    return effect->dispatcher (effect, opcode, index, value, ptr, opt);
}

std::string VstInstance::getText (int opcode, int index)
{
    char buffer[512] = {};
    dispatch (opcode, index, 0, buffer, 0.0f);
    // Ends the text inside the buffer even if the plug-in filled all 512 bytes.
    buffer[sizeof (buffer) - 1] = 0;
    return buffer;
}

void VstInstance::setParameter (int hostIndex, float normalised)
{
    effect->setParameter (effect, hostIndex, normalised);
}

float VstInstance::getParameter (int hostIndex)
{
    return effect->getParameter (effect, hostIndex);
}

void VstInstance::prepare (double newSampleRate, int maxBlockSize)
{
    suspend();
    // Stored before the dispatches, so that a callback made during them answers with the new
    // values.
    sampleRate = newSampleRate;
    blockSize = maxBlockSize;
    dispatch (effSetSampleRate, 0, 0, nullptr, static_cast<float> (newSampleRate));
    dispatch (effSetBlockSize, 0, maxBlockSize);
    dispatch (effMainsChanged, 0, 1);
    resumed = true;
}

void VstInstance::suspend()
{
    if (! resumed)
        return;

    dispatch (effMainsChanged, 0, 0);
    resumed = false;
}

void VstInstance::processReplacing (float** inputs, float** outputs, int numSamples)
{
    effect->processReplacing (effect, inputs, outputs, numSamples);
}

std::vector<char> VstInstance::getChunk()
{
    void* data = nullptr;
    const auto size = dispatch (effGetChunk, 0, 0, &data);
    if (data == nullptr || size <= 0)
        return {};

    // The plug-in keeps the bytes only for a while: copy them at once.
    const auto* bytes = static_cast<const char*> (data);
    return { bytes, bytes + size };
}

void VstInstance::setChunk (const std::vector<char>& chunk)
{
    // Index 0 means the whole bank, as in getChunk; the value carries the byte count.
    dispatch (effSetChunk, 0, static_cast<VstIntPtr> (chunk.size()), const_cast<char*> (chunk.data()));
}

VstIntPtr VstInstance::hostCallback (AEffect* effect, int opcode, int, VstIntPtr, void* ptr, float)
{
    // The entry point asks for the version before any effect exists.
    auto* instance = effect != nullptr ? static_cast<VstInstance*> (effect->user) : nullptr;

    switch (opcode)
    {
        case audioMasterVersion:
            return hostVersion;
        case audioMasterAutomate:
            if (instance != nullptr)
            {
                // A change told on the processing thread counts in both totals; until
                // setProcessingThread is called, the stored id matches no running thread.
                if (std::this_thread::get_id() == instance->processingThread.load())
                    ++instance->processingAutomations;
                ++instance->automations;
            }
            return 0;
        case audioMasterGetSampleRate:
            return instance != nullptr ? static_cast<VstIntPtr> (instance->sampleRate.load()) : 44100;
        case audioMasterGetBlockSize:
            return instance != nullptr ? instance->blockSize.load() : 512;
        case audioMasterGetVendorString:
        case audioMasterGetProductString:
            copyText (ptr, hostVendor, kVstMaxVendorStrLen);
            return 1;
        case audioMasterGetVendorVersion:
            return 1;
        case audioMasterGetTime:
            if (instance != nullptr)
                ++instance->timeRequests;
            // Zero is a null time pointer: this host offers no transport information.
            return 0;
        default:
            return 0;
    }
}
