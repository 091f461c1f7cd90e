/*
 * Destroys editors in the middle of a mouse drag while another thread keeps changing parameters,
 * then checks that no gesture stays open. A GestureBalance listens throughout, so it also hears
 * what an editor does while it is being destroyed. Once the automation has stopped, one more
 * window is opened to see that the button release left over from the last drag does not switch
 * "Preamp". The results are printed at the end, after all windows are gone.
 */
#include "LifetimeScene.h"
#include "WindowTestSupport.h"

#include "../GestureBalance.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"
#include "look/ScrollKnobComponent.h"
#include "look/ScrollKnobWithAutoComponent.h"
#include "look/SwapClickComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <chrono>
#include <memory>
#include <thread>

namespace
{
// The order matters: the same index picks a mode here and a knob from getAutoKnob, so entry n must
// be the mode of knob n.
constexpr int modeParameters[] = { IsAutoTreshold, IsAutoRatio, IsAutonAttack, IsAutoRelease };
constexpr int windows = 8;
} // namespace

bool runLifetimeScene (VantrelCompressorAudioProcessor& processor)
{
    const auto& parameters = processor.getParameterList();
    // Created before the thread and the first window, so that no gesture can begin unheard.
    const GestureBalance gestures (parameters);

    // Every parameter but Bypass and what the history draws (its length, its lines: costly to
    // paint under a sanitizer); the automatic modes only every tenth round, so that most
    // presses find their knob manual and some see it switched.
    std::atomic<bool> automating { true };
    std::thread host ([&]
    {
        // The fixed seed gives the same sequence of values on each run; how they fall against the
        // windows still depends on timing.
        juce::Random random (11);
        for (int sweep = 0; automating.load(); ++sweep)
        {
            for (size_t i = 0; i < parameters.size(); ++i)
            {
                const auto index = (int) i;
                const auto isMode = std::find (std::begin (modeParameters), std::end (modeParameters), index)
                                    != std::end (modeParameters);
                const auto isLine = index == IsAutoTresholdVisible || index == IsAutoRatioVisible
                                    || index == IsAutonAttackVisible || index == IsAutoReleaseVisible;
                // Modes are written in sweeps 0, 10, 20 and so on. With a 10 ms sleep after each
                // sweep, a mode keeps its value for about 100 ms or longer.
                if (index == Bypass || index == ScreenSpeed || isLine || (isMode && sweep % 10 != 0))
                    continue;
                parameters[i]->setValueNotifyingHost (isSwitchParameter (index) ? (random.nextBool() ? 1.0f : 0.0f)
                                                                                 : random.nextFloat());
            }
            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }
    });

    auto opened = true;
    for (int round = 0; round < windows; ++round)
    {
        // Set before createEditor so that the new window opens at that size; the rounds alternate
        // between 0 and 1.
        processor.getSizeState() = round % 2;
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        editor->setTopLeftPosition (60, 40);
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (300);

        auto* mixing = findMixing (*editor);
        opened = opened && mixing != nullptr && editor->isShowing();
        // Leaves the loop instead of returning: the thread must still be joined below, as
        // destroying a joinable std::thread ends the program.
        if (mixing == nullptr)
            break;

        // Manual at the press, so that it takes; the host may switch the mode on while it is held.
        const auto index = round % MixingComponent::numAutoKnobs;
        parameters[(size_t) modeParameters[index]]->setValueNotifyingHost (0.0f);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
        const auto centre = centreInWindow (*editor, mixing->getAutoKnob (index).getKnob());
        // The last argument leaves the button down, so the drag's gesture is still open when the
        // editor is destroyed.
        mouseGesture (*editor, centre, centre.translated (0.0f, -12.0f), false);

        editor.reset(); // closed with the button still down
        // The framework keeps the button state globally, and no release arrived to clear it. Left
        // as it is, the next window would start with the button apparently held.
        juce::ModifierKeys::currentModifiers = {};
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }

    automating.store (false);
    // The join has to come before Preamp is read, because the thread writes that parameter too and
    // would spoil the comparison.
    host.join();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);

    // The last window closed with the button down: the framework hands the release to whatever
    // the pointer meets first in the next window. Over the "Preamp" switch that is no click.
    auto& preamp = *parameters[Preamp];
    const auto preampBefore = preamp.getValue();
    {
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        editor->setTopLeftPosition (60, 40);
        editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        editor->setVisible (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
        if (auto* body = findChildOfType<SwapClickComponent> (*editor))
        {
            const auto over = centreInWindow (*editor, *body);
            // The empty modifiers say that no button is down, so this event over the switch is the
            // point where the leftover release is delivered.
            editor->getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, over, {},
                                                 juce::MouseInputSource::defaultPressure,
                                                 juce::MouseInputSource::defaultOrientation,
                                                 juce::Time::currentTimeMillis());
            juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
        }
    }
    juce::MessageManager::getInstance()->runDispatchLoopUntil (50);

    auto ok = check (opened, "opened " + juce::String (windows) + " windows while a host's thread automated everything");
    // Guards the next check: if no press had taken hold, zero open gestures would prove nothing.
    ok = check (gestures.begun() > 0, "knobs were held when their windows closed (" + juce::String (gestures.begun())
                                          + " gestures begun)")
         && ok;
    auto balanced = true;
    for (auto* parameter : parameters)
        balanced = balanced && gestures.open (*parameter) == 0;
    ok = check (balanced, "every gesture begun in a closed window was ended") && ok;
    return check (preamp.getValue() == preampBefore, "the release of a press made in a closed window switches nothing")
           && ok;
}
