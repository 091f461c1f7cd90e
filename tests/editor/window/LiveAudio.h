#pragma once

#include "../BlockFeeder.h"

#include <atomic>
#include <chrono>
#include <thread>

// A host's audio thread: runs blocks of a sine through the processor on a thread of its
// own, paced against the wall clock at real time times speedUp.
class LiveAudio
{
public:
    LiveAudio (VantrelCompressorAudioProcessor& processor, double rate, int samplesPerBlock, double speedUpToUse)
        : feeder (processor, rate, samplesPerBlock),
          blockSeconds (samplesPerBlock / rate / speedUpToUse),
          thread ([this] { run(); })
    {
    }

    ~LiveAudio()
    {
        running.store (false);
        thread.join();
    }

    LiveAudio (const LiveAudio&) = delete;
    LiveAudio& operator= (const LiveAudio&) = delete;

private:
    void run()
    {
        const auto start = std::chrono::steady_clock::now();

        for (long n = 0; running.load(); ++n)
        {
            feeder.runBlock (0.7f);
            std::this_thread::sleep_until (start + std::chrono::duration<double> ((double) (n + 1) * blockSeconds));
        }
    }

    BlockFeeder feeder;
    const double blockSeconds;
    std::atomic<bool> running { true };
    std::thread thread;
};
