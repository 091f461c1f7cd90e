/*
 * Builds and places a row of five knobs: four with an automatic mode, described by a table, and
 * the mix knob. The constructor runs through the table, and each entry names the parameters, the
 * colour and the stored value that its knob is tied to. The knobs get raw pointers to images that
 * this component decodes and keeps. The table order also sets the position in the row, since
 * resized() uses the same index, with the mix knob last.
 */
#include "editor/MixingComponent.h"

#include "BinaryData.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"
#include "look/LookResources.h"
#include "look/MixKnob.h"
#include "look/ScrollKnobWithAutoComponent.h"

namespace
{
// One row of the table from which buildAutoKnob() makes a knob.
struct AutoKnobSettings
{
    const char* name;
    // Held by address, so the table does not copy a colour while static objects are still being
    // initialised.
    const juce::Colour* colour;
    // Indices into the processor's parameter list. All are plain ints, so two swapped entries
    // would still compile and tie the knob to the wrong parameters.
    int main, force, visibility, autoMode, minimum, maximum, sideChain;
    // A member function that returns a reference to a float in the processor; it is called on the
    // actual processor when the knob is built.
    float& (VantrelCompressorAudioProcessor::*storedValue)() noexcept;
};

// In the order the knobs are built and placed.
const AutoKnobSettings autoKnobSettings[MixingComponent::numAutoKnobs] = {
    { "Treshold", &LookResources::tresholdColour, Treshold, TresoldForce, IsAutoTresholdVisible, IsAutoTreshold,
      MinAutoTreshold, MaxAutoTreshold, IsTresholdSideChainOn, &VantrelCompressorAudioProcessor::getTresholdVal },
    { "Ratio", &LookResources::ratioColour, Ratio, RatioForce, IsAutoRatioVisible, IsAutoRatio, MinAutoRatio,
      MaxAutoRatio, IsRatioSideChainOn, &VantrelCompressorAudioProcessor::getRatioVal },
    { "Attack", &LookResources::attackColour, Attack, AttackForce, IsAutonAttackVisible, IsAutonAttack,
      MinAutonAttack, MaxAutonAttack, IsAttackSideChainOn, &VantrelCompressorAudioProcessor::getAttackVal },
    { "Release", &LookResources::releaseColour, Release, ReleaseForce, IsAutoReleaseVisible, IsAutoRelease,
      MinAutoRelease, MaxAutoRelease, IsReleaseSideChainOn, &VantrelCompressorAudioProcessor::getReleaseVal },
};

constexpr float tresholdArcStartDegrees = 145.0f;
constexpr float autoArcStartDegrees = 218.0f;
// With the start at 218 degrees the arc ends at 512, which is 152 in the next turn, and leaves 66
// degrees open.
constexpr float autoArcSweepDegrees = 294.0f;
constexpr float autoBaseImageX = 0.11f;
constexpr float autoImageYFactor = 0.22f;
constexpr float autoArcFactor = 1.03f;

constexpr float mixArcStartDegrees = 217.0f;
constexpr float mixArcSweepDegrees = 296.0f;
constexpr float mixArcRadiusFraction = 0.5f;
constexpr float mixArcThicknessFraction = 0.055f;
constexpr float mixArcYFactor = 1.1f;
constexpr float mixImageWidthFactor = 0.475f;
constexpr float mixImageYFactor = 0.275f;

constexpr float knobSideFraction = 0.8193f;
constexpr float autoMarginFraction = 0.037f;
constexpr double mixMarginFraction = 0.007;

std::unique_ptr<juce::Drawable> decode (const void* data, int size)
{
    return juce::Drawable::createFromImageData (data, (size_t) size);
}
} // namespace

MixingComponent::MixingComponent (VantrelCompressorAudioProcessor& processorToUse)
    : processor (processorToUse)
{
    for (int i = 0; i < numAutoKnobs; ++i)
        buildAutoKnob (i);
    buildMixKnob();
}

MixingComponent::~MixingComponent() = default;

void MixingComponent::buildAutoKnob (int index)
{
    // The index must lie in 0 to numAutoKnobs - 1; neither the table nor the slots are checked.
    const auto& settings = autoKnobSettings[index];
    const auto& parameters = processor.getParameterList();
    const auto& look = LookResources::get();
    auto& slot = autoKnobs[(size_t) index];

    // Both images must exist before the knob, which is given their raw pointers.
    slot.knobImage = decode (BinaryData::knobs_top_png, BinaryData::knobs_top_pngSize);
    slot.dimmedKnobImage = decode (BinaryData::knobs_top_inactive_png, BinaryData::knobs_top_inactive_pngSize);
    // The last argument calls the accessor through the table and passes on the address of the
    // float it refers to, so the knob works with the processor's own value and not with a copy.
    slot.knob = std::make_unique<ScrollKnobWithAutoComponent> (settings.name,
                                                               slot.knobImage.get(),
                                                               slot.dimmedKnobImage.get(),
                                                               parameters[(size_t) settings.main],
                                                               *settings.colour,
                                                               parameters[(size_t) settings.force],
                                                               parameters[(size_t) settings.visibility],
                                                               parameters[(size_t) settings.autoMode],
                                                               parameters[(size_t) settings.minimum],
                                                               parameters[(size_t) settings.maximum],
                                                               parameters[(size_t) settings.sideChain],
                                                               &(processor.*settings.storedValue)());
    auto& knob = *slot.knob;

    // The ratio reads as "1:4", with its unit in front; threshold values end in dB, attack and
    // release times in ms.
    if (settings.main == Ratio)
        knob.setValuePrefix ("1:");
    else
        knob.setValueSuffix (settings.main == Treshold ? " dB" : " ms");

    knob.setBaseImage (look.auto_knob_base_png.get());
    knob.setBaseImageX (autoBaseImageX);
    knob.setImageYFactor (autoImageYFactor);
    knob.setArcXFactor (autoArcFactor);
    knob.setArcYFactor (autoArcFactor);

    auto& arc = knob.getValueArc();
    // The threshold arc fills from its end instead of its start. It gets its own start angle and
    // keeps the sweep that the arc has by default; the other knobs have both set here.
    if (settings.main == Treshold)
    {
        arc.setStartDegrees (tresholdArcStartDegrees);
        arc.setFillFromEnd (true);
    }
    else
    {
        arc.setStartDegrees (autoArcStartDegrees);
        arc.setSweepDegrees (autoArcSweepDegrees);
    }

    addAndMakeVisible (knob);
}

void MixingComponent::buildMixKnob()
{
    const auto& parameters = processor.getParameterList();

    mixKnobImage = decode (BinaryData::knobs_top_png, BinaryData::knobs_top_pngSize);
    // The mix knob takes its parameters by reference, so both list entries must be non-null here,
    // and it has no dimmed image.
    mixKnob = std::make_unique<MixKnob> (mixKnobImage.get(), *parameters[Mix], *parameters[Bypass]);

    auto& arc = mixKnob->getValueArc();
    arc.setStartDegrees (mixArcStartDegrees);
    arc.setSweepDegrees (mixArcSweepDegrees);
    arc.setRadiusFraction (mixArcRadiusFraction);
    arc.setThicknessFraction (mixArcThicknessFraction);
    mixKnob->setArcYFactor (mixArcYFactor);
    mixKnob->setImageWidthFactor (mixImageWidthFactor);
    mixKnob->setImageYFactor (mixImageYFactor);

    addAndMakeVisible (*mixKnob);
}

// The frame is kept scaled: resampling the whole artwork for each knob repaint while the
// automatic modes run would cost more than the knobs themselves.
void MixingComponent::paint (juce::Graphics& g)
{
    if (const auto* frame = LookResources::get().mix_frame_png.get())
        scaledFrame.draw (g, *frame, getLocalBounds().toFloat());
}

void MixingComponent::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    // Knobs are sized by the row's height, while the margin and the gap also depend on its width.
    // In a row of 440 by 100 the side is 81 and the gap is -10.
    const auto side = h * knobSideFraction;
    const auto y = (h - side) * 0.5f;
    const auto margin = w * autoMarginFraction;
    // Negative at both window sizes: the row is narrower than five heights.
    const auto gap = (w - h * 5.0f) / 6.0f;

    for (int i = 0; i < numAutoKnobs; ++i)
    {
        // Each knob advances by one height plus the gap. At 440 by 100 the step is 90, and with a
        // margin of 16.28 the knobs start at 6, 96, 186 and 276.
        const auto x = margin + (float) (i + 1) * gap + (float) i * h;
        autoKnobs[(size_t) i].knob->setBounds ((int) x, (int) y, (int) side, (int) side);
    }

    // The fifth place follows the same steps but with a smaller margin, so the mix knob sits
    // closer to its neighbour: at 440 by 100 it starts at 353, while the release knob's bounds
    // reach to 357. It was added last and lies in front there. The factors 5 and 4 assume four
    // knobs before it and must change with numAutoKnobs.
    const auto mixX = (double) w * mixMarginFraction + 5.0 * (double) gap + 4.0 * (double) h;
    mixKnob->setBounds ((int) mixX, (int) y, (int) side, (int) side);
}
