#pragma once

#include "VstInterface.h"

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using VstEntryPoint = AEffect* (*) (audioMasterCallback);

// One plug-in instance driven as a host drives it: made through the entry point and
// opened; suspended and closed when it goes. Calls are made on the thread that owns it.
class VstInstance
{
public:
    explicit VstInstance (VstEntryPoint entry);
    ~VstInstance();

    VstInstance (const VstInstance&) = delete;
    VstInstance& operator= (const VstInstance&) = delete;

    [[nodiscard]] bool isOpen() const noexcept { return effect != nullptr; }
    [[nodiscard]] AEffect& getEffect() const noexcept { return *effect; }

    VstIntPtr dispatch (int opcode, int index = 0, VstIntPtr value = 0, void* ptr = nullptr, float opt = 0.0f);

    // A text answer (names, labels, display texts) from a zero-filled buffer larger than
    // any the plug-in may write.
    [[nodiscard]] std::string getText (int opcode, int index = 0);

    void setParameter (int hostIndex, float normalised);
    [[nodiscard]] float getParameter (int hostIndex);

    // Suspends, sets rate and maximum block size, resumes: what a host does on a change.
    void prepare (double sampleRate, int maxBlockSize);
    void suspend();

    void processReplacing (float** inputs, float** outputs, int numSamples);

    [[nodiscard]] std::vector<char> getChunk();
    void setChunk (const std::vector<char>& chunk);

    // How often the plug-in told the host of a parameter change (audioMasterAutomate).
    [[nodiscard]] int getNumAutomations() const noexcept { return automations.load(); }

    // The same, split by thread: those made on the given thread and those made on any other.
    void setProcessingThread (std::thread::id thread) noexcept { processingThread.store (thread); }
    [[nodiscard]] int getNumAutomationsOnProcessingThread() const noexcept { return processingAutomations.load(); }
    [[nodiscard]] int getNumAutomationsElsewhere() const noexcept { return automations.load() - processingAutomations.load(); }

    // How often the plug-in asked the host for the transport's time (audioMasterGetTime).
    [[nodiscard]] int getNumTimeRequests() const noexcept { return timeRequests.load(); }

    // effClose; the instance is gone afterwards. Also done by the destructor.
    void close();

private:
    static VstIntPtr hostCallback (AEffect* effect, int opcode, int index, VstIntPtr value, void* ptr, float opt);

    AEffect* effect = nullptr;
    bool resumed = false;

    // Read by the host callback, which the plug-in may call from its own threads.
    std::atomic<double> sampleRate { 44100.0 };
    std::atomic<int> blockSize { 512 };
    std::atomic<int> automations { 0 };
    std::atomic<int> processingAutomations { 0 };
    std::atomic<int> timeRequests { 0 };
    std::atomic<std::thread::id> processingThread {};
};
