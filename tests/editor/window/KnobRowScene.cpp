/*
 * Shows three knobs in a window and tests both directions of their link to the parameters: values
 * set on another thread must reach the knobs, and mouse input must reach the parameters with the
 * right gestures. KnobRow builds the window's content and HostLog records what a parameter's
 * listener hears. The scene grabs the screen before and after the changes and compares the two
 * pictures around each control. It has to run on the message thread, since it runs the dispatch
 * loop itself to let changes and repaints through.
 */
#include "KnobRowScene.h"
#include "WindowTestSupport.h"

#include "BinaryData.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"
#include "look/CaptionedScrollCnob.h"
#include "look/LookResources.h"
#include "look/MixKnob.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cmath>
#include <memory>
#include <string>
#include <thread>

namespace
{
std::unique_ptr<juce::Drawable> decodeKnobTop()
{
    // Each call decodes a new drawable, so the three knobs do not share one.
    return juce::Drawable::createFromImageData (BinaryData::knobs_top_png, BinaryData::knobs_top_pngSize);
}

// The knobs set up as the gain and mixing sections set up theirs, over the window background.
class KnobRow final : public juce::Component
{
public:
    // The images are member initialisers, so they exist before this body hands plain pointers to
    // them to the knobs.
    explicit KnobRow (const ParameterList& parameters)
    {
        const auto& look = LookResources::get();

        gain = std::make_unique<CaptionedScrollCnob> (gainImage.get(), *parameters[InputGain], 0.5f, 297.0f);
        gain->setCaptionShown (false);
        gain->hideValueReadout();
        gain->showRangeLabels();
        gain->setBodyImage (look.knob_base_png.get());
        setArc (*gain, 217.0f, 296.0f, 0.498f, 0.05f);
        gain->setArcYFactor (1.1f);
        gain->setImageWidthFactor (0.62f);
        gain->setImageYFactor (0.215f);

        treshold = std::make_unique<CaptionedScrollCnob> (tresholdImage.get(), *parameters[Treshold], 0.0f, 280.5f);
        treshold->setName ("Treshold");
        treshold->setValueSuffix (" dB");
        treshold->getValueArc().setStartDegrees (145.0f);
        treshold->getValueArc().setFillFromEnd (true);
        treshold->getValueArc().setThicknessFraction (0.05f);
        treshold->setArcColour (look.tresholdColour);
        treshold->setBaseImage (look.auto_knob_base_png.get());
        treshold->setImageYFactor (0.22f);
        treshold->setArcXFactor (1.03f);
        treshold->setArcYFactor (1.03f);

        mix = std::make_unique<MixKnob> (mixImage.get(), *parameters[Mix], *parameters[Bypass]);
        setArc (*mix, 217.0f, 296.0f, 0.5f, 0.055f);
        mix->setArcYFactor (1.1f);
        mix->setImageWidthFactor (0.475f);
        mix->setImageYFactor (0.275f);

        addAndMakeVisible (*gain);
        addAndMakeVisible (*treshold);
        addAndMakeVisible (*mix);
        // This comes last because setSize calls resized at once, and resized dereferences all
        // three knobs.
        setSize (520, 200);
    }

    void paint (juce::Graphics& g) override
    {
        if (const auto* background = LookResources::get().bg_png.get())
            background->drawWithin (g, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit, 1.0f);
    }

    void resized() override
    {
        gain->setBounds (24, 36, 129, 129);
        treshold->setBounds (180, 24, 152, 152);
        mix->setBounds (350, 24, 152, 152);
    }

    // KnobRow owns the images. They are declared before the knobs so that they are destroyed after
    // them, as members go in reverse order; swapping the declarations would leave the knobs with
    // pointers to dead images during their destruction.
    std::unique_ptr<juce::Drawable> gainImage = decodeKnobTop(), tresholdImage = decodeKnobTop(),
                                    mixImage = decodeKnobTop();
    std::unique_ptr<CaptionedScrollCnob> gain, treshold;
    std::unique_ptr<MixKnob> mix;

private:
    // Takes the base type so that it serves both the gain knob and the Mix knob. Start and sweep
    // are separate: 217 with a sweep of 296 leaves 64 degrees of the full turn open.
    static void setArc (CaptionedScrollCnob& knob, float start, float sweep, float radius, float thickness)
    {
        auto& arc = knob.getValueArc();
        arc.setStartDegrees (start);
        arc.setSweepDegrees (sweep);
        arc.setRadiusFraction (radius);
        arc.setThicknessFraction (thickness);
    }
};

// What the host hears of one parameter: 'b' and 'e' for a gesture's begin and end, 'v' for a value.
// It listens to the parameter itself, whose listener list is locked while it notifies: the
// processor's list is read unlocked whenever a parameter changes, so joining it while the
// audio thread writes a parameter would race.
class HostLog final : private juce::AudioProcessorParameter::Listener
{
public:
    // Listens from construction to destruction, so the log holds only what happens during its own
    // life, and the parameter must outlive it.
    explicit HostLog (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
    ~HostLog() override { parameter.removeListener (this); }

    // Written only on the message thread here: the audio thread's own writes are switched off.
    std::string sequence;

private:
    void parameterValueChanged (int, float) override { add ('v'); }
    void parameterGestureChanged (int, bool starting) override { add (starting ? 'b' : 'e'); }

    void add (char c)
    {
        // Calls from other threads are dropped, not queued. The string has no lock, so appending
        // from a second thread would be a data race.
        if (juce::MessageManager::getInstance()->isThisTheMessageThread())
            sequence += c;
    }

    juce::AudioProcessorParameter& parameter;
};

int countDifferences (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
{
    // Both images are read at the same coordinates, so they must show the same window at the same
    // size. A pixel counts as soon as its colours are not identical; the caller sets how many are
    // enough.
    int count = 0;
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            count += a.getPixelAt (x, y) != b.getPixelAt (x, y) ? 1 : 0;
    return count;
}

} // namespace

bool showKnobRow (VantrelCompressorAudioProcessor& processor, const WindowGrab& grab, const juce::File& folder)
{
    const auto& parameters = processor.getParameterList();
    // The automatic modes go off before the row exists, so that the audio thread does not write
    // parameters the scene is about to measure. Bypass starts at 0 so that one click later must
    // bring it to 1.
    for (const auto index : { IsAutoTreshold, IsAutoRatio, IsAutonAttack, IsAutoRelease, Bypass })
        parameters[(size_t) index]->setValueNotifyingHost (0.0f);

    KnobRow row (parameters);
    row.setTopLeftPosition (80, 60);
    row.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    row.setVisible (true);
    row.toFront (true);
    // The window is mapped and painted only while messages are dispatched, so isShowing and the
    // first grab have to wait for this.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1000);

    auto ok = check (row.isShowing(), "the knob row is on the screen");
    const auto before = grab (row);
    ok = check (before.isValid() && writePng (before, folder.getChildFile ("knob-row.png")), "wrote knob-row.png") && ok;
    // Without a first picture there is nothing to compare the later one with, so the scene ends
    // here; the row's destructor takes its window down.
    if (! before.isValid())
        return false;

    // A host's thread moves three knobs; each follows once the message thread has the change.
    auto& inputGain = *parameters[InputGain];
    auto& treshold = *parameters[Treshold];
    auto& mix = *parameters[Mix];
    std::thread host ([&]
    {
        inputGain.setValueNotifyingHost (inputGain.convertTo0to1 (12.0f));
        treshold.setValueNotifyingHost (treshold.convertTo0to1 (-40.0f));
        mix.setValueNotifyingHost (mix.convertTo0to1 (25.0f));
    });
    // The thread captures locals by reference and is joined before they are read again. The loop
    // after it gives the message thread time to carry the new values to the knobs.
    host.join();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);

    // Compares the knob's angle with the parameter's normalised value times the knob's range: at
    // value 0.5 the angle must be half the range, to within 0.00001 rad.
    const auto follows = [] (CaptionedScrollCnob& knob, const juce::RangedAudioParameter& parameter)
    { return std::abs (knob.getKnob().getAngle() - parameter.getValue() * knob.getKnob().getRangeRadians()) < 1.0e-5f; };
    ok = check (follows (*row.gain, inputGain) && follows (*row.treshold, treshold) && follows (*row.mix, mix),
                "the knobs follow changes made on a host's thread")
         && ok;
    // The text joins the value set by the thread with the " dB" suffix given in KnobRow's
    // constructor.
    ok = check (row.treshold->getValueReadout().getText() == "-40 dB", "the threshold readout shows -40 dB") && ok;

    // A drag of 20 pixels up on the gain knob, and a click on BYPASS, through the window.
    const HostLog gainLog (inputGain);
    const HostLog bypassLog (*parameters[Bypass]);
    const auto gainBefore = inputGain.getValue();
    const auto knobCentre = centreInWindow (row, row.gain->getKnob());
    mouseGesture (row, knobCentre, knobCentre.translated (0.0f, -20.0f));
    // Pixels times sensitivity gives radians, and dividing by the range gives the step in
    // normalised value. The equality below needs room above the starting value, because a value
    // stopped at the end of the range would move less.
    const auto turned = 20.0f * ScrollKnobComponent::leftButtonSensitivity / row.gain->getKnob().getRangeRadians();
    ok = check (std::abs (inputGain.getValue() - gainBefore - turned) < 1.0e-4f,
                "a 20 px drag turns the gain knob by 0.65 rad (" + juce::String (inputGain.getValue() - gainBefore, 4)
                    + " of the range)")
         && ok;
    // Accepts one begin, at least one value and one end. "bvve" passes: from index 1 the first
    // character that is not 'v' is at 3, the last index. "bvebve" fails because that character is
    // at 2, and "be" fails for having no value.
    ok = check (gainLog.sequence.size() > 2 && gainLog.sequence.front() == 'b' && gainLog.sequence.back() == 'e'
                    && gainLog.sequence.find_first_not_of ('v', 1) == gainLog.sequence.size() - 1,
                "the host sees the drag inside one gesture (" + juce::String (gainLog.sequence) + ")")
         && ok;

    auto& toggle = row.mix->getBypassToggle();
    const auto toggleCentre = centreInWindow (row, toggle);
    // Press and release at the same point make this a click, where the gain knob got a drag.
    mouseGesture (row, toggleCentre, toggleCentre);
    ok = check (parameters[Bypass]->getValue() == 1.0f && toggle.getToggleState(), "a click on BYPASS bypasses, lit")
         && ok;
    // Exactly one value is allowed, so a second write of the parameter would fail here as well as
    // a gesture.
    ok = check (bypassLog.sequence == "v", "the host sees BYPASS without a gesture (" + juce::String (bypassLog.sequence) + ")")
         && ok;

    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
    const auto after = grab (row);
    ok = check (after.isValid() && writePng (after, folder.getChildFile ("knob-row-changed.png")),
                "wrote knob-row-changed.png")
         && ok;
    if (after.isValid())
        for (const auto& [shown, name] : { std::pair<juce::Component*, const char*> { row.gain.get(), "the gain knob" },
                                           { row.treshold.get(), "the threshold knob" },
                                           { row.mix.get(), "the Mix knob" },
                                           { &toggle, "BYPASS" } })
        {
            // The control's bounds are turned into the row's coordinates, which the grabs use.
            // Each area needs more than 20 changed pixels, so a parameter that changed without a
            // repaint is caught.
            const auto area = row.getLocalArea (shown, shown->getLocalBounds());
            ok = check (countDifferences (before, after, area) > 20,
                        juce::String ("the screen shows the change of ") + name + " " + area.toString())
                 && ok;
        }

    // Only Bypass is put back. The automatic modes stay off and the three knobs' parameters keep
    // their new values for whatever uses the processor next.
    parameters[Bypass]->setValueNotifyingHost (0.0f);
    row.removeFromDesktop();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
    return ok;
}
