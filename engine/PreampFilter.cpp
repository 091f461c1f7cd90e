/*
 * Runs a ladder low-pass with tanh saturation over one or two channels. The setters turn cutoff,
 * resonance, drive and sample rate into coefficients and lookup tables in `settings`, which the
 * kernel reads for each block together with the two filter states. Nothing here locks, so a setter
 * must not overlap processing.
 */
#include "engine/PreampFilter.h"

PreampFilter::PreampFilter()
{
    // tanh at 128 points over [-5, 5], one guard point repeating the last.
    constexpr float lowest = -5.0f, highest = 5.0f;
    for (int i = 0; i < tablePoints; ++i)
    {
        const float x = juce::jmap ((float) i, 0.0f, (float) (tablePoints - 1), lowest, highest);
        saturation[(size_t) i] = std::tanh (juce::jlimit (lowest, highest, x));
    }
    // The repeated point makes the last step zero, so the curve stays flat from the upper end on.
    saturation[tablePoints] = saturation[tablePoints - 1];
    for (size_t i = 0; i < (size_t) tablePoints; ++i)
        saturationSteps[i] = saturation[i + 1] - saturation[i];

    // These point into this object's own arrays; a memberwise copy would still read the source's
    // tables.
    settings.saturation = saturation.data();
    settings.saturationSteps = saturationSteps.data();
    settings.feedbackTable = feedbackTable.data();
    settings.lowest = lowest;
    settings.highest = highest;
    // With 128 points the scaler is 12.7 and the offset 63.5: -5 maps to index 0 and 5 to 127.
    settings.scaler = (float) (tablePoints - 1) / (highest - lowest);
    settings.offset = -lowest * settings.scaler;
    // The low-pass takes the third stage; the framework's output gain is 1.2.
    settings.compensation = 0.5f;
    settings.outputGain = 1.0f * 1.2f;

    setDrive (drive);
    update();
}

void PreampFilter::setCutoffFrequencyHz (float newCutoffHz) noexcept
{
    cutoffHz = newCutoffHz;
    update();
}

void PreampFilter::setResonance (float newResonance) noexcept
{
    resonance = newResonance;
    update();
}

void PreampFilter::setDrive (float newDrive) noexcept
{
    drive = newDrive;
    settings.drive = drive;
    // Drive must be above zero, or the power turns infinite. More drive lowers the gain: 1 gives
    // about 1.0, 2 about 0.49.
    settings.gain = std::pow (drive, -2.642f) * 0.6103f + 0.3903f;
    settings.drive2 = drive * 0.04f + 0.96f;
    settings.gain2 = std::pow (settings.drive2, -2.642f) * 0.6103f + 0.3903f;
    updateFeedbackTable();
}

void PreampFilter::prepare (const juce::dsp::ProcessSpec& spec) noexcept
{
    setSampleRate (spec.sampleRate);
}

void PreampFilter::setSampleRate (double newSampleRate) noexcept
{
    // A zero, negative or non-finite rate keeps the previous one, but the states are still
    // cleared.
    if (newSampleRate > 0.0 && std::isfinite (newSampleRate))
        sampleRate = (float) newSampleRate;
    update();
    reset();
}

void PreampFilter::reset() noexcept
{
    state0.fill (0.0f);
    state1.fill (0.0f);
}

void PreampFilter::update() noexcept
{
    const float cutoffScaler = (float) (-2.0 * juce::MathConstants<double>::pi) / sampleRate;
    settings.a1 = std::exp (cutoffHz * cutoffScaler);
    const float g = settings.a1 * -1.0f + 1.0f;
    // b0 and b1 add up to 1 - a1, which gives a one-pole stage unity gain at DC whatever the
    // cutoff.
    settings.b0 = g * 0.76923076923f;
    settings.b1 = g * 0.23076923076f;
    settings.b0Fourth = (settings.b0 * settings.b0) * (settings.b0 * settings.b0);
    // Resonance 0 to 1 becomes feedback of -0.4 to -4.
    settings.feedback = juce::jmap (resonance, 0.1f, 1.0f) * -4.0f;
    updateFeedbackTable();
}

void PreampFilter::updateFeedbackTable() noexcept
{
    using blockKernels::feedbackTableCentre, blockKernels::feedbackTablePoints;
    static_assert (feedbackTableCentre + tablePoints / 2 <= feedbackTablePoints / 2);

    // Depends on both drive and coefficients, so setDrive and update each rebuild the table.
    const float share = settings.scaler * settings.drive2 * settings.b0Fourth * settings.feedback * settings.gain2;
    float* const rows[4] { feedbackTable.data(), feedbackTable.data() + feedbackTablePoints,
                           feedbackTable.data() + 2 * feedbackTablePoints, feedbackTable.data() + 3 * feedbackTablePoints };
    // The upper half of the indices stands for negative offsets: the last index is the point just
    // below the centre.
    for (int i = 0; i < feedbackTablePoints; ++i)
    {
        // Beyond the table's range the input is clamped: the guards hold the end points, flat.
        const int point = (i < feedbackTablePoints / 2 ? i : i - feedbackTablePoints) + feedbackTableCentre;
        const auto clamped = (size_t) juce::jlimit (0, tablePoints - 1, point);
        const float step = point >= 0 && point < tablePoints ? saturationSteps[clamped] : 0.0f;
        const float value = saturation[clamped] + 0.5f * step; // read from the nearest point, half a step either way
        rows[0][i] = value * share;
        rows[1][i] = step * share;
        rows[2][i] = value;
        rows[3][i] = step;
    }
}

void PreampFilter::processChannels (float* left, float* right, int numSamples) noexcept
{
    // A mono block must leave the second state as it was, whatever the kernel writes there.
    const auto kept = state1;
    blockKernels::runOnChannels (left, right, numSamples, [this] (float* a, float* b, int count) {
        blockKernels::kernels().ladderStereo (a, b, count, settings, state0.data(), state1.data());
    });
    if (right == nullptr)
        state1 = kept;
}
