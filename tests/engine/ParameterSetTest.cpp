/*
 * Checks the processor's 36 parameters against a table typed by hand, then the arithmetic behind
 * them: range normalisation, the audio thread's reader and the conversion to and from text. Each
 * test builds its own processor through the fixture, so one test's changes cannot reach the next.
 * Values move in two forms, normalised 0 to 1 and in the parameter's units, and the checks compare
 * one path between the two with another, bit for bit where both should give the same numbers.
 */
#include "TestHelpers.h"
#include "engine/PluginProcessor.h"

#include <gtest/gtest.h>

namespace
{
// One parameter as the sheet gives it. A parameter has two positions: index in the processor's own
// list and hostNumber in the list the host sees. Ratio, for example, is 1 in the first and 3 in
// the second, and Bypass is 6 and 8.
struct ParameterRow
{
    int index;
    const char* name;
    const char* id;
    int hostNumber;
    // The first three are in the parameter's units; normalisedDefault is (defaultValue - start) /
    // (end - start). Attack runs from 0.5 to 300 with default 10, which gives 9.5 / 299.5.
    float start, end, defaultValue, normalisedDefault;
    const char* label;
    bool isSwitch;
};

// Independent of the code's own table: typed from the parameter sheet.
const ParameterRow rows[] = {
    { 0, "Treshold", "treshold", 0, -50, 0, -10, 0.8f, "dB", false },
    { 1, "Ratio", "ratio", 3, 1, 16, 4, 0.2f, "", false },
    { 2, "Attack", "attack", 1, 0.5f, 300, 10, 9.5f / 299.5f, "ms", false },
    { 3, "Release", "release", 2, 1, 3000, 50, 49.0f / 2999.0f, "ms", false },
    { 4, "Output Gain", "outputgain", 4, -24, 24, 0, 0.5f, "dB", false },
    { 5, "InputGain", "inputgain", 5, -24, 24, 0, 0.5f, "dB", false },
    { 6, "Bypass", "bypass", 8, 0, 1, 0, 0, "", true },
    { 7, "Mix", "mix", 6, 0, 100, 100, 1, "", false },
    { 8, "ScreenSpeed", "screenspeed", 7, 325, 1024, 325, 0, "", false },
    { 9, "TresoldForce", "tresoldforce", 9, -12, 12, 0, 0.5f, "", false },
    { 10, "MinAutoTreshold", "minautotreshold", 10, 0, 1, 0, 0, "", false },
    { 11, "MaxAutoTreshold", "maxautotreshold", 11, 0, 1, 1, 1, "", false },
    { 12, "IsAutoTreshold", "isautotreshold", 12, 0, 1, 0, 0, "", true },
    { 13, "IsAutoTresholdVisible", "isautotresholdvisible", 13, 0, 1, 1, 1, "", true },
    { 14, "IsTresholdSideChainOn", "istresholdsidechainon", 14, 0, 1, 0, 0, "", true },
    { 15, "RatioForce", "ratioforce", 15, -12, 12, 0, 0.5f, "", false },
    { 16, "MinAutoRatio", "minautoratio", 16, 0, 1, 0, 0, "", false },
    { 17, "MaxAutoRatio", "maxautoratio", 17, 0, 1, 1, 1, "", false },
    { 18, "IsAutoRatio", "isautoratio", 18, 0, 1, 0, 0, "", true },
    { 19, "IsAutoRatioVisible", "isautoratiovisible", 19, 0, 1, 0, 0, "", true },
    { 20, "IsRatioSideChainOn", "isratiosidechainon", 20, 0, 1, 0, 0, "", true },
    { 21, "AttackForce", "attackforce", 21, -12, 12, 0, 0.5f, "", false },
    { 22, "MinAutonAttack", "minautonattack", 22, 0, 1, 0, 0, "", false },
    { 23, "MaxAutonAttack", "maxautonattack", 23, 0, 1, 1, 1, "", false },
    { 24, "IsAutonAttack", "isautonattack", 24, 0, 1, 0, 0, "", true },
    { 25, "IsAutonAttackVisible", "isautonattackvisible", 25, 0, 1, 0, 0, "", true },
    { 26, "IsAttackSideChainOn", "isattacksidechainon", 26, 0, 1, 0, 0, "", true },
    { 27, "ReleaseForce", "releaseforce", 27, -12, 12, 0, 0.5f, "", false },
    { 28, "MinAutoRelease", "minautorelease", 28, 0, 1, 0, 0, "", false },
    { 29, "MaxAutoRelease", "maxautorelease", 29, 0, 1, 1, 1, "", false },
    { 30, "IsAutoRelease", "isautorelease", 30, 0, 1, 0, 0, "", true },
    { 31, "IsAutoReleaseVisible", "isautoreleasevisible", 31, 0, 1, 0, 0, "", true },
    { 32, "IsReleaseSideChainOn", "isreleasesidechainon", 32, 0, 1, 0, 0, "", true },
    { 33, "Preamp", "preamp", 33, 0, 1, 0, 0, "", true },
    { 34, "Limiter", "limiter", 34, 0, 1, 0, 0, "", true },
    { 35, "Auto Makeup", "automakeup", 35, 0, 1, 0, 0, "", true },
};

class ParameterSetTest : public ::testing::Test
{
protected:
    // Members are built in the order they are declared and destroyed in reverse, so the temporary
    // home stands before the processor is made and outlasts it.
    ScopedTempHome home;
    VantrelCompressorAudioProcessor processor;
};
} // namespace

TEST_F (ParameterSetTest, EveryParameterMatchesTheSheet)
{
    const auto& list = processor.getParameterList();
    const auto& hostParameters = processor.getParameters();
    // A wrong count ends the test here, since the loop below indexes the list by row without
    // looking at its length.
    ASSERT_EQ (list.size(), 36u);
    ASSERT_EQ (hostParameters.size(), 36);

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        auto* p = list[(size_t) row.index];
        ASSERT_NE (p, nullptr);
        EXPECT_EQ (getParameterName (row.index), row.name);
        EXPECT_EQ (p->getName (100), row.name);
        EXPECT_EQ (p->getParameterID(), row.id);
        EXPECT_EQ (p->getLabel(), row.label);
        // Compares addresses: the host's list has to hold the very same object at hostNumber, not
        // another one with equal values.
        EXPECT_EQ (hostParameters[row.hostNumber], p);
        EXPECT_EQ (p->getNormalisableRange().start, row.start);
        EXPECT_EQ (p->getNormalisableRange().end, row.end);
        // Normalising in single precision can miss the sheet's quotient by a rounding, hence a
        // tolerance. In units that error is scaled by the width of the range, up to 2999 for
        // Release, so the next check allows more.
        EXPECT_NEAR (p->getDefaultValue(), row.normalisedDefault, 1e-6f);
        EXPECT_NEAR (p->convertFrom0to1 (p->getDefaultValue()), row.defaultValue, 1e-4f);
        // An interval of 1 leaves a switch only the values 0 and 1; an interval of 0 means the
        // range has no steps.
        EXPECT_EQ (p->getNormalisableRange().interval, row.isSwitch ? 1.0f : 0.0f);
        EXPECT_TRUE (p->isAutomatable());
    }

    // 36 is the first index past the last parameter and -1 lies before the first; both have to
    // answer with the fallback name.
    EXPECT_EQ (getParameterName (36), "Unknown");
    EXPECT_EQ (getParameterName (-1), "Unknown");
}

TEST_F (ParameterSetTest, NormalisationMultipliesByTheReciprocal)
{
    // 40 * (1 / 50) in single precision, not 40 / 50.
    const auto range = makeLinearRange (-50.0f, 0.0f);
    // The two differ here: 40 * 0.02f falls halfway between two floats and rounds to the even one,
    // 0.79999995, while 40 / 50 gives 0.8f, one step higher. The exact comparison therefore
    // notices a division put in place of the product.
    EXPECT_EQ (range.convertTo0to1 (-10.0f), (-10.0f + 50.0f) * (1.0f / 50.0f));
    EXPECT_EQ (range.convertFrom0to1 (0.5f), -25.0f);
    EXPECT_EQ (range.snapToLegalValue (-60.0f), -50.0f);
    EXPECT_EQ (range.snapToLegalValue (5.0f), 0.0f);
}

// The audio thread's reader answers each parameter's own numbers, bit for bit: inline for
// the product's linear ranges, through the parameter for any other range.
TEST_F (ParameterSetTest, ReaderAnswersTheParametersOwnNumbers)
{
    // Three parameters whose ranges are not plainly linear: one with a skew, one with steps of 0.5
    // and one switch. They belong to no processor and serve only as input for the reader.
    juce::AudioParameterFloat skewed (juce::ParameterID { "skewed", 1 }, "Skewed", juce::NormalisableRange<float> (1.0f, 3000.0f, 0.0f, 0.3f), 50.0f);
    juce::AudioParameterFloat stepped (juce::ParameterID { "stepped", 1 }, "Stepped", juce::NormalisableRange<float> (0.0f, 10.0f, 0.5f), 2.0f);
    juce::AudioParameterBool toggle (juce::ParameterID { "toggle", 1 }, "Toggle", false);

    struct Case
    {
        juce::RangedAudioParameter* parameter;
        bool inlineExpected;
    };
    std::vector<Case> cases { { &skewed, false }, { &stepped, false }, { &toggle, false } };
    for (int index = 0; index < NumParameters; ++index)
        cases.push_back ({ processor.getParameterList()[(size_t) index], ! isSwitchParameter (index) });

    // Points where rounding is likely to show: both ends, values just beside them, and fractions
    // such as 1/3 that no float holds exactly.
    const float normalisedPoints[] { 0.0f, 1.0e-7f, 0.1f, 0.2f, 1.0f / 3.0f, 0.5f, 0.7f, 0.8f, 0.9999999f, 1.0f };
    for (const auto& c : cases)
    {
        auto& p = *c.parameter;
        SCOPED_TRACE (p.getName (40).toStdString());
        // Built before the first value is set, so the checks below also fail if the reader keeps a
        // copy of the value instead of reading the current one.
        const ParameterReader reader (p);
        EXPECT_EQ (reader.isInline(), c.inlineExpected);

        const auto& range = p.getNormalisableRange();
        for (const float normalised : normalisedPoints)
        {
            p.setValueNotifyingHost (normalised);
            EXPECT_EQ (reader.getValue(), p.getValue());
            EXPECT_EQ (reader.convertFrom0to1 (normalised), p.convertFrom0to1 (normalised));
            EXPECT_EQ (reader.convertFrom0to1 (reader.getValue()), p.convertFrom0to1 (p.getValue()));

            // Values inside, at and beyond both ends of the range.
            const float value = range.start + (range.end - range.start) * (normalised * 1.4f - 0.2f);
            // For Treshold, -50 to 0, the points 0 and 1 give -60 and 10, a fifth of the range
            // beyond each end.
            EXPECT_EQ (reader.convertTo0to1 (value), p.convertTo0to1 (value));
            EXPECT_EQ (reader.snapToLegalValue (value), range.snapToLegalValue (value));
        }
    }
}

TEST_F (ParameterSetTest, TextConversions)
{
    const auto& list = processor.getParameterList();
    struct Case
    {
        int index;
        const char* typed;
        // In units, after clamping: "1000" stops at Attack's upper end 300, "abc" gives Ratio's
        // lowest value 1, and the letters after "12 dB" are ignored.
        float expectedValue;
        const char* shown;
    } cases[] = {
        { Attack, "1000", 300.0f, "300.00" },
        { Treshold, "-3.5", -3.5f, "-3.50" },
        { Ratio, "abc", 1.0f, "1.00" },
        { Attack, "12 dB", 12.0f, "12.00" },
        { Mix, "0.5", 0.5f, "0.50" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        auto* p = list[(size_t) c.index];
        // The text is typed in units but answered normalised. It is set and read back, so the
        // value checked is the one the parameter really holds.
        const float normalised = p->getValueForText (c.typed);
        p->setValueNotifyingHost (normalised);
        EXPECT_NEAR (p->convertFrom0to1 (p->getValue()), c.expectedValue, 1e-4f);
        EXPECT_EQ (p->getCurrentValueAsText(), c.shown);
    }

    auto* bypass = list[Bypass];
    // A switch turns on from 0.5 upwards: 0.4 reads back as 0, 0.5 as 1.
    for (const auto [set, expected] : { std::pair { 0.4f, 0.0f }, { 0.5f, 1.0f }, { 0.6f, 1.0f } })
    {
        bypass->setValueNotifyingHost (set);
        EXPECT_EQ (bypass->getValue(), expected) << set;
    }
    EXPECT_EQ (bypass->getCurrentValueAsText(), "1.00");
}
