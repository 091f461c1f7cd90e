#include "BlockFeeder.h"
#include "GestureBalance.h"
#include "TestHelpers.h"
#include "look/ControlTestSupport.h"

#include "editor/MixingComponent.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"
#include "look/ForceComponent.h"
#include "look/RoundedPathValueSetter.h"
#include "look/RoundedValueChanger.h"
#include "look/ScrollKnobComponent.h"
#include "look/ScrollKnobWithAutoComponent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace
{
// The mixing row inside the window's one panel.
MixingComponent* findMixing (juce::Component& editor)
{
    if (auto* panel = editor.getChildComponent (0))
        for (auto* child : panel->getChildren())
            if (auto* mixing = dynamic_cast<MixingComponent*> (child))
                return mixing;
    return nullptr;
}

void press (juce::Component& target)
{
    target.mouseDown (makeMouseEvent (target, { 2.0f, 2.0f }, { 2.0f, 2.0f }));
    target.mouseDrag (makeMouseEvent (target, { 2.0f, 1.0f }, { 2.0f, 2.0f }));
}

void release (juce::Component& target)
{
    target.mouseUp (makeMouseEvent (target, { 2.0f, 1.0f }, { 2.0f, 2.0f }));
}

// Meant for the sanitizer builds as much as the plain one: the window opens and closes again
// and again while a host's thread automates every parameter (the automatic modes among them)
// and the audio thread runs blocks in which the engine writes its own parameters. Some windows
// close with knobs, handles and force bars held down. Every change still pending for a closed
// window must be dropped, and every gesture begun must be ended.
TEST (EditorLifetimeStress, WindowsOpenAndCloseWhileAutomationAndBlocksRun)
{
    const ScopedTempHome home;
    VantrelCompressorAudioProcessor processor;
    const auto& parameters = processor.getParameterList();
    const GestureBalance gestures (parameters);

    std::atomic<bool> running { true };
    std::atomic<int> automationRounds { 0 };
    LiveAudio audio (processor, 44100.0, 64, 0.0, [] (long n) { return (n % 60) < 30 ? 0.8f : 0.05f; });

    std::thread hostThread ([&]
    {
        juce::Random random (7);
        while (running.load())
        {
            for (size_t i = 0; i < parameters.size(); ++i)
            {
                auto& parameter = *parameters[i];
                const auto value = isSwitchParameter ((int) i) ? (random.nextBool() ? 1.0f : 0.0f) : random.nextFloat();
                parameter.setValueNotifyingHost (value);
            }
            automationRounds.fetch_add (1);
            std::this_thread::sleep_for (std::chrono::microseconds (300));
        }
    });

    juce::Image image (juce::Image::ARGB, 960, 558, true);
    for (int round = 0; round < 24; ++round)
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        auto* mixing = findMixing (*editor);
        ASSERT_NE (mixing, nullptr);

        // Changes made on the host's thread arrive while the window is drawn and used.
        deliverMessages (3);
        {
            juce::Graphics g (image);
            editor->paintEntireComponent (g, true);
        }

        auto& knob = mixing->getAutoKnob (round % MixingComponent::numAutoKnobs);
        std::vector<juce::Component*> held { &knob.getKnob(),
                                             knob.getAutoRange()->getMinHandle(),
                                             &knob.getForceControl().getSlider() };
        for (auto* target : held)
            press (*target);
        deliverMessages (3);

        // Every other window closes with all three still held down.
        if (round % 2 == 0)
            for (auto* target : held)
                release (*target);

        editor.reset();
        deliverMessages (1);
    }

    running.store (false);
    hostThread.join();
    audio.stop();
    deliverMessages (20);

    EXPECT_GT (audio.blocksRun(), 100);
    EXPECT_GT (automationRounds.load(), 10);
    EXPECT_GT (gestures.begun(), 0) << "some presses were taken";
    for (size_t i = 0; i < parameters.size(); ++i)
        EXPECT_EQ (gestures.open (*parameters[i]), 0) << "gestures left open on " << getParameterName ((int) i);
}
} // namespace
