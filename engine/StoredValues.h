#pragma once

// The processor's stored control values are plain floats (their addresses are handed to the
// engine), written on the message thread and read by the automatic modes on the audio
// thread; every access from either side goes through these so the hand-over is atomic.
inline float loadStoredValue (const float* value) noexcept
{
    float result;
    __atomic_load (value, &result, __ATOMIC_RELAXED);
    return result;
}

inline void storeStoredValue (float* destination, float value) noexcept
{
    __atomic_store (destination, &value, __ATOMIC_RELAXED);
}
