#pragma once

#include "engine/ParameterSet.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

// Counts change-gesture begins and ends on every parameter of a list, from whatever thread
// they come. Listens to the parameters themselves, whose listener lists are locked while
// they notify, so it may join while other threads write them.
class GestureBalance final : private juce::AudioProcessorParameter::Listener
{
public:
    explicit GestureBalance (const ParameterList& parametersToWatch) : parameters (parametersToWatch)
    {
        for (auto* parameter : parameters)
            parameter->addListener (this);
    }

    ~GestureBalance() override
    {
        for (auto* parameter : parameters)
            parameter->removeListener (this);
    }

    // Gestures begun and not yet ended on one parameter of the list.
    [[nodiscard]] int open (const juce::AudioProcessorParameter& parameter) const noexcept
    {
        return balance[(size_t) parameter.getParameterIndex()].load();
    }

    [[nodiscard]] int begun() const noexcept { return begins.load(); }

private:
    void parameterValueChanged (int, float) override {}

    void parameterGestureChanged (int hostIndex, bool starting) override
    {
        balance[(size_t) hostIndex] += starting ? 1 : -1;
        begins += starting ? 1 : 0;
    }

    const ParameterList& parameters;
    std::array<std::atomic<int>, NumParameters> balance {}; // by host index
    std::atomic<int> begins { 0 };
};
