/*
 * Resets the automatic-mode parameters, then shows the editor twice on the same processor, small
 * window first. In the first window, mouse clicks on the toggles switch two knobs to automatic;
 * the second window has to show that state from the parameters alone, so the order of the two
 * matters. Each pass compares parameters with knobs, saves a picture, and then samples the two
 * parameters while the audio changes them.
 */
#include "AutoModeScene.h"
#include "WindowTestSupport.h"

#include "editor/MixingComponent.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"
#include "look/ScrollKnobComponent.h"
#include "look/ScrollKnobWithAutoComponent.h"
#include "look/VantrelToggleButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <set>

namespace
{
// Reads every second pixel in both directions, a quarter of the area, which is enough to tell a
// drawn picture from a blank one.
int countDistinctColours (const juce::Image& image, juce::Rectangle<int> area)
{
    std::set<juce::uint32> colours;
    for (int y = area.getY(); y < area.getBottom(); y += 2)
        for (int x = area.getX(); x < area.getRight(); x += 2)
            colours.insert (image.getPixelAt (x, y).getARGB());
    return (int) colours.size();
}

constexpr int movedKnobs[] = { 0, 1 }; // Treshold, Ratio
// Entry i is the mode of automatic knob i, as the check loop reads both with the same index. Keep
// the order, and an entry for each of the numAutoKnobs knobs.
constexpr int modeParameters[] = { IsAutoTreshold, IsAutoRatio, IsAutonAttack, IsAutoRelease };

// Returns early when there is no mixing row or no picture, as later steps need them. Other
// failures are noted in ok and the scene goes on.
bool showScene (VantrelCompressorAudioProcessor& processor,
                int sizeState,
                const juce::File& folder,
                const std::function<juce::Image (const juce::Component&)>& grab)
{
    const auto& parameters = processor.getParameterList();
    processor.getSizeState() = sizeState;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    editor->setTopLeftPosition (60, 40);
    editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    editor->setVisible (true);
    editor->toFront (true);
    // The window is mapped and painted by messages, so the loop has to run before anything is
    // clicked or grabbed.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1000);

    const auto name = juce::String (editor->getWidth()) + "x" + juce::String (editor->getHeight());
    auto* mixing = findMixing (*editor);
    auto ok = check (mixing != nullptr && mixing->isShowing(), "the " + name + " window shows the mixing row");
    if (mixing == nullptr)
        return false;

    // The first window switches the modes on with its "MOVE" toggles; the second opens with them on.
    if (sizeState == 0)
        for (const auto index : movedKnobs)
        {
            auto& knob = mixing->getAutoKnob (index);
            const auto move = centreInWindow (*editor, knob.getMoveToggle());
            // A gesture that ends where it began is a plain click.
            mouseGesture (*editor, move, move);
            // The click flips the toggle, so it is sent only when the toggle is off; otherwise it
            // would hide the lines.
            if (! knob.getVisibilityToggle().getToggleState()) // their lines show in the display
            {
                const auto eye = centreInWindow (*editor, knob.getVisibilityToggle());
                mouseGesture (*editor, eye, eye);
            }
        }

    juce::MessageManager::getInstance()->runDispatchLoopUntil (1500);

    for (int i = 0; i < MixingComponent::numAutoKnobs; ++i)
    {
        auto& knob = mixing->getAutoKnob (i);
        const auto expectOn = i == movedKnobs[0] || i == movedKnobs[1];
        const auto isOn = parameters[(size_t) modeParameters[i]]->getValue() != 0.0f;
        // An automatic knob shows three signs together: its toggle is on, the knob is not
        // accessible and its value arc is hidden.
        const auto showsOn = knob.getMoveToggle().getToggleState() && ! knob.getKnob().isAccessible()
                             && ! knob.getValueArc().isVisible();
        // check() stands to the left of ok so that each knob is still reported after an earlier
        // one has failed.
        ok = check (isOn == expectOn && showsOn == expectOn,
                    knob.getName() + " is " + (expectOn ? "automatic" : "manual") + " in the " + name + " window")
             && ok;
    }

    const auto first = grab (*editor);
    ok = check (first.isValid(), "screen grab of the " + name + " window") && ok;
    if (! first.isValid())
        return false;

    const auto file = folder.getChildFile ("auto-modes-" + name + ".png");
    ok = check (writePng (first, file), "wrote " + file.getFullPathName()) && ok;

    // Bounds in the parent serve as picture coordinates, which holds while the parent's origin is
    // the window's own.
    const auto row = mixing->getBoundsInParent();
    ok = check (countDistinctColours (first, row) > 16, "the " + name + " mixing row is drawn") && ok;

    // The level swells and falls every few seconds of audio: the automatic threshold and
    // ratio follow it, and with them the knobs and the lines in the display.
    std::set<float> tresholds, ratios;
    // Thirty readings 50 ms apart cover 1.5 s. The sets keep distinct values only, so a parameter
    // at rest adds one entry, and more than three means that it kept moving.
    for (int i = 0; i < 30; ++i)
    {
        tresholds.insert (parameters[Treshold]->getValue());
        ratios.insert (parameters[Ratio]->getValue());
        juce::MessageManager::getInstance()->runDispatchLoopUntil (50);
    }
    ok = check (tresholds.size() > 3 && ratios.size() > 3,
                "threshold and ratio follow the signal in the " + name + " window (" + juce::String ((int) tresholds.size())
                    + " and " + juce::String ((int) ratios.size()) + " values in 1.5 s)")
         && ok;

    // The editor goes before the loop runs on, so that messages it left behind are handled before
    // the next window opens.
    editor.reset();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
    return ok;
}
} // namespace

bool runAutoModeScene (VantrelCompressorAudioProcessor& processor,
                       const juce::File& folder,
                       const std::function<juce::Image (const juce::Component&)>& grab)
{
    // The start-up preset and the earlier scenes leave modes on and the input raised: start
    // from all four modes off, the input at its default, and plain ranges for the two knobs.
    const auto& parameters = processor.getParameterList();
    for (const auto index : modeParameters)
        parameters[(size_t) index]->setValueNotifyingHost (0.0f);
    // Values are normalised, so 0 is the lower end of each range. With the maxima at 1 below, the
    // automatic modes have the full range to move in.
    for (const auto index : { IsTresholdSideChainOn, IsRatioSideChainOn, MinAutoTreshold, MinAutoRatio })
        parameters[(size_t) index]->setValueNotifyingHost (0.0f);
    for (const auto index : { MaxAutoTreshold, MaxAutoRatio })
        parameters[(size_t) index]->setValueNotifyingHost (1.0f);
    for (const auto index : { TresoldForce, RatioForce, InputGain })
        parameters[(size_t) index]->setValueNotifyingHost (parameters[(size_t) index]->getDefaultValue());
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);

    // The small window comes first because its clicks turn the modes on. The second call stands to
    // the left of ok and so runs even when the first has failed.
    auto ok = showScene (processor, 0, folder, grab);
    ok = showScene (processor, 1, folder, grab) && ok;
    return ok;
}
