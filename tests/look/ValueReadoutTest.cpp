/*
 * Exercises a parameter's value readout by the routes a user and a host would take: parameter
 * writes, and text typed into an editor that a simulated mouse press opens. An editor closes
 * through a posted message, so the helpers deliver messages until it is gone before a test
 * compares the parameter with the shown text. The fixture gives its tests a fresh parameter at -10
 * in the range -50 to 0. The last test finds the drawn pixels of a caption label to check its
 * centring and colour.
 */
#include "look/ControlTestSupport.h"

#include "look/LookResources.h"
#include "look/ResponsiveFontLabel.h"
#include "look/VantrelClickableLabelComponent.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
// The readout owns the returned editor, so the pointer is dead once the editor closes. Callers
// check it for null themselves, as an ASSERT cannot be used in a function that returns a value.
juce::TextEditor* openEditor (VantrelClickableLabelComponent& readout)
{
    readout.mouseDown (makeMouseEvent (readout, { 5.0f, 5.0f }, { 5.0f, 5.0f }));
    return readout.getCurrentTextEditor();
}

// Closes the open editor with the key, as the user would.
void closeEditor (VantrelClickableLabelComponent& readout, int key)
{
    auto* editor = readout.getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    editor->keyPressed (juce::KeyPress (key));
    // The key only posts the close, so the editor is still there when keyPressed returns. The loop
    // is bounded so that an editor that never closes fails the test instead of hanging it.
    for (int i = 0; i < 100 && readout.getCurrentTextEditor() != nullptr; ++i)
        deliverMessages (5);
    ASSERT_EQ (readout.getCurrentTextEditor(), nullptr);
}

// Clicks the readout, replaces the editor's text as typing would and closes it with the key.
void type (VantrelClickableLabelComponent& readout, const juce::String& text, int key = juce::KeyPress::returnKey)
{
    auto* editor = openEditor (readout);
    ASSERT_NE (editor, nullptr);
    editor->setText (text, false);
    closeEditor (readout, key);
}

class ValueReadoutTest : public testing::Test
{
protected:
    ValueReadoutTest() { readout.setSize (60, 28); }

    // Declared before the readout, which is built on it and must be destroyed first.
    std::unique_ptr<juce::RangedAudioParameter> treshold = makeTestParameter (Treshold, -50.0f, 0.0f, -10.0f);
    VantrelClickableLabelComponent readout { *treshold };
};

TEST_F (ValueReadoutTest, ShowsTheValueWithPrefixAndSuffix)
{
    EXPECT_EQ (readout.getText(), "-10");

    readout.setSuffix (" dB");
    EXPECT_EQ (readout.getText(), "-10 dB");

    // A value that moved meanwhile shows with the new text around it.
    treshold->setValue (treshold->convertTo0to1 (-20.0f));
    // Expecting -20 here means that setPrefix reads the parameter again; putting the prefix before
    // the old digits would give "T -10 dB".
    readout.setPrefix ("T ");
    EXPECT_EQ (readout.getText(), "T -20 dB");

    // A change made on the message thread shows at once, with no messages delivered in between.
    setPlainValue (*treshold, -35.0f);
    EXPECT_EQ (readout.getText(), "T -35 dB");
}

TEST_F (ValueReadoutTest, RoundsHalfAwayFromZeroToAWholeNumber)
{
    struct Case
    {
        float value;
        const char* text;
    };
    // The ties rule out other roundings: floor (x + 0.5) would turn -2.5 into -2, and half-to-even
    // would turn 2.5 into 2. -0.4 must not come out as "-0", and 2999.6 shows that showValue does
    // not clamp to the parameter's range.
    const Case cases[] = {
        { 2.5f, "3" }, { -2.5f, "-3" }, { 2.49f, "2" }, { -0.4f, "0" }, { 0.5f, "1" }, { 2999.6f, "3000" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.value);
        readout.showValue (c.value);
        EXPECT_EQ (readout.getText(), c.text);
    }
}

TEST_F (ValueReadoutTest, TemporaryTextHoldsAgainstUpdatesUntilTheValueIsAskedBack)
{
    readout.setSuffix (" dB");
    readout.showTemporaryText ("MIN: 57%");

    setPlainValue (*treshold, -30.0f);
    EXPECT_EQ (readout.getText(), "MIN: 57%");

    // Gives the value as it is now, -30, not the -10 that stood there before the temporary text.
    readout.showParameterValue();
    EXPECT_EQ (readout.getText(), "-30 dB");
    EXPECT_FALSE (readout.isShowingTemporaryText());

    setPlainValue (*treshold, -31.0f);
    EXPECT_EQ (readout.getText(), "-31 dB");
}

TEST_F (ValueReadoutTest, AClickOpensAnEditorHoldingTheShownText)
{
    readout.setSuffix (" dB");
    auto* editor = openEditor (readout);

    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getText(), "-10 dB");
    // "-10 dB" has six characters, so the whole text is selected and the first key typed replaces
    // it.
    EXPECT_EQ (editor->getHighlightedRegion(), juce::Range<int> (0, 6));
    EXPECT_EQ (editor->getBounds(), readout.getLocalBounds());
    closeEditor (readout, juce::KeyPress::escapeKey);
}

// Typed text is read whole, with or without the prefix and suffix, and clamped into the range;
// anything that is not one number leaves the parameter alone and shows its value again.
TEST_F (ValueReadoutTest, TypedTextIsReadWholeAndClamped)
{
    struct Case
    {
        const char* typed;
        float value;
        const char* shown;
    };
    // The parameter takes the unrounded number while the text rounds it: "-12.5" stores -12.5 and
    // shows "-13 dB". The suffix matches without its blank and in either case, but is taken off
    // only once, so "-5 dB dB" is rejected.
    const Case cases[] = {
        { "-12.5", -12.5f, "-13 dB" },
        { "-1.5 dB", -1.5f, "-2 dB" },
        { "-7dB", -7.0f, "-7 dB" },
        { "-7 db", -7.0f, "-7 dB" },
        { "  -33  ", -33.0f, "-33 dB" },
        { "+0", 0.0f, "0 dB" },
        { "-1000", -50.0f, "-50 dB" },
        { "40", 0.0f, "0 dB" },
        { "-4e1", -40.0f, "-40 dB" },
        { "7x", -10.0f, "-10 dB" },
        { "-5 6", -10.0f, "-10 dB" },
        { "-1,5", -10.0f, "-10 dB" },
        { "dB", -10.0f, "-10 dB" },
        { "", -10.0f, "-10 dB" },
        { "nan", -10.0f, "-10 dB" },
        { "-inf", -10.0f, "-10 dB" },
        { "\xe2\x88\x92" "5", -10.0f, "-10 dB" }, // a typographic minus is not a number here
        { "-5 dB dB", -10.0f, "-10 dB" },
    };

    readout.setSuffix (" dB");
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        // Back to -10 before each row, so that rejected text can be told by a value still at -10
        // and no row leans on the one before.
        setPlainValue (*treshold, -10.0f);
        type (readout, juce::String::fromUTF8 (c.typed));
        EXPECT_NEAR (getPlainValue (*treshold), c.value, 1.0e-4f);
        EXPECT_EQ (readout.getText(), c.shown);
    }
}

TEST_F (ValueReadoutTest, TypedTextWithThePrefixAndFourDigits)
{
    auto release = makeTestParameter (Release, 1.0f, 3000.0f, 50.0f);
    VantrelClickableLabelComponent releaseReadout { *release };
    releaseReadout.setSize (60, 28);
    releaseReadout.setSuffix (" ms");

    auto ratio = makeTestParameter (Ratio, 1.0f, 16.0f, 4.0f);
    VantrelClickableLabelComponent ratioReadout { *ratio };
    ratioReadout.setSize (60, 28);
    ratioReadout.setPrefix ("1:");

    struct Case
    {
        VantrelClickableLabelComponent& target;
        juce::RangedAudioParameter& parameter;
        const char* typed;
        float value;
        const char* shown;
    };
    // The prefix holds a digit itself: "1:8" must give 8, while "12" begins with the same digit
    // and is a plain 12. The rows build on each other, as "1:" has no number left and keeps the 12
    // of the row above.
    const Case cases[] = {
        { releaseReadout, *release, "1500", 1500.0f, "1500 ms" },
        { releaseReadout, *release, "2999.5 ms", 2999.5f, "3000 ms" },
        { ratioReadout, *ratio, "1:8", 8.0f, "1:8" },
        { ratioReadout, *ratio, "12", 12.0f, "1:12" },
        { ratioReadout, *ratio, "1:", 12.0f, "1:12" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        type (c.target, c.typed);
        // Looser than the 1e-4 used elsewhere: a float step just below 1 is about 6e-8, which over
        // a span of 2999 grows to about 1.8e-4.
        EXPECT_NEAR (getPlainValue (c.parameter), c.value, 1.0e-3f);
        EXPECT_EQ (c.target.getText(), c.shown);
    }
}

TEST_F (ValueReadoutTest, TypedValueOnASwitchSnapsToOffOrOn)
{
    auto limiter = makeTestSwitch (Limiter);
    VantrelClickableLabelComponent switchReadout { *limiter };
    switchReadout.setSize (60, 28);

    // The expected states alternate, so from the second row on a lost write would leave the wrong
    // state behind.
    for (const auto& [typed, expected] : { std::pair { "0.6", 1.0f }, { "0.4", 0.0f }, { "7", 1.0f }, { "-3", 0.0f } })
    {
        SCOPED_TRACE (typed);
        type (switchReadout, typed);
        EXPECT_EQ (limiter->getValue(), expected);
    }
}

TEST_F (ValueReadoutTest, ATypedValueIsOneWriteWithoutAGesture)
{
    readout.setSuffix (" dB");
    ParameterRecorder recorder (*treshold);

    type (readout, "-20");
    // One event in all: a gesture's begin or end would be counted here too.
    ASSERT_EQ (recorder.events.size(), 1u);
    EXPECT_EQ (recorder.events[0].kind, ParameterRecorder::Kind::value);
    EXPECT_NEAR (recorder.events[0].value, treshold->convertTo0to1 (-20.0f), 1.0e-6f);

    // The shown text typed again, escape and text that is not a number write nothing.
    recorder.clear();
    // If the shown text were read back, a value of -12.5 showing "-13 dB" would turn into -13 on a
    // mere return.
    type (readout, "-20 dB");
    type (readout, "-45", juce::KeyPress::escapeKey);
    type (readout, "abc");
    EXPECT_TRUE (recorder.events.empty());
    EXPECT_EQ (readout.getText(), "-20 dB");
}

TEST_F (ValueReadoutTest, AChangeWhileTypingKeepsTheTypingAndShowsOnClose)
{
    readout.setSuffix (" dB");

    // Escape after an outside change: the new value is on show.
    auto* editor = openEditor (readout);
    ASSERT_NE (editor, nullptr);
    editor->setText ("-4", false);
    setPlainValue (*treshold, -25.0f);
    // The same editor must survive the update; a new one would lose the typed text.
    ASSERT_EQ (readout.getCurrentTextEditor(), editor);
    EXPECT_EQ (editor->getText(), "-4");
    closeEditor (readout, juce::KeyPress::escapeKey);
    EXPECT_EQ (readout.getText(), "-25 dB");
    EXPECT_NEAR (getPlainValue (*treshold), -25.0f, 1.0e-4f);

    // Return after an outside change: the typed value wins.
    editor = openEditor (readout);
    editor->setText ("-4", false);
    setPlainValue (*treshold, -30.0f);
    closeEditor (readout, juce::KeyPress::returnKey);
    EXPECT_NEAR (getPlainValue (*treshold), -4.0f, 1.0e-4f);
    EXPECT_EQ (readout.getText(), "-4 dB");

    // Return with the text untouched after an outside change: the outside value stays.
    openEditor (readout);
    // The editor still holds "-4 dB" from before the change, and return must not write that -4
    // over the -44.
    setPlainValue (*treshold, -44.0f);
    closeEditor (readout, juce::KeyPress::returnKey);
    EXPECT_NEAR (getPlainValue (*treshold), -44.0f, 1.0e-4f);
    EXPECT_EQ (readout.getText(), "-44 dB");
}

TEST_F (ValueReadoutTest, ClosingTheWindowWhileTypingWritesNothing)
{
    ParameterRecorder recorder (*treshold);
    {
        VantrelClickableLabelComponent doomed { *treshold };
        doomed.setSize (60, 28);
        auto* editor = openEditor (doomed);
        ASSERT_NE (editor, nullptr);
        editor->setText ("-3", false);
        editor->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)); // posted, not yet delivered
    }
    // Delivers the posted return after its readout is gone; the -3 must not reach the parameter.
    deliverMessages (30);
    setPlainValue (*treshold, -12.0f);

    // The one value is the -12 just set, which also proves that the recorder was listening.
    ASSERT_EQ (recorder.values().size(), 1u);
    EXPECT_EQ (readout.getText(), "-12");
}

TEST_F (ValueReadoutTest, AChangeFromAnotherThreadArrivesOnTheMessageThread)
{
    readout.setSuffix (" dB");
    // Joined first, so the parameter has already changed when the old text is checked; the readout
    // catches up once messages are delivered.
    std::thread ([this] { setPlainValue (*treshold, -17.0f); }).join();
    EXPECT_EQ (readout.getText(), "-10 dB");

    for (int i = 0; i < 100 && readout.getText() != "-17 dB"; ++i)
        deliverMessages (5);
    EXPECT_EQ (readout.getText(), "-17 dB");
}

TEST_F (ValueReadoutTest, DrawsThePlateBehindTheTextUnlessItIsTakenAway)
{
    readout.setSize (120, 56);
    // With no text, any pixel drawn belongs to the plate.
    readout.showTemporaryText ({});

    const auto withPlate = renderComponent (readout);
    readout.setBackground (nullptr);
    const auto withoutPlate = renderComponent (readout);

    const auto centre = withPlate.getPixelAt (60, 28);
    EXPECT_GT (centre.getAlpha(), 0);
    for (int y = 0; y < withoutPlate.getHeight(); ++y)
        for (int x = 0; x < withoutPlate.getWidth(); ++x)
            ASSERT_EQ (withoutPlate.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;
}

// The caption of the fader sections: its text centred in its whole area, in its own colour.
TEST (ResponsiveFontLabelTest, DrawsItsTextCentredInItsColour)
{
    ResponsiveFontLabel label;
    EXPECT_EQ (label.getText(), "Responsive Font!");

    label.setText ("IN", juce::dontSendNotification);
    label.setColour (juce::Label::textColourId, juce::Colours::red);
    label.setFont (LookResources::get().boldFont.withHeight (20.0f));
    label.setSize (100, 40);

    const auto image = renderComponent (label);
    // The edges start inside out, so the first pixel found sets all four, and right stays at -1 if
    // nothing was drawn.
    int left = image.getWidth(), right = -1, top = image.getHeight(), bottom = -1;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (const auto pixel = image.getPixelAt (x, y); pixel.getAlpha() > 0)
            {
                // Antialiased edges of red text vary in alpha but keep green at 0, so any green
                // means another colour.
                EXPECT_EQ (pixel.getGreen(), 0);
                left = juce::jmin (left, x);
                right = juce::jmax (right, x);
                top = juce::jmin (top, y);
                bottom = juce::jmax (bottom, y);
            }

    ASSERT_GE (right, 0);
    // Centred text has equal margins: columns 45 to 54 of 100 add up to 99. A sum off by 2 is a
    // shift of one pixel.
    EXPECT_NEAR (left + right, image.getWidth() - 1, 2);
    EXPECT_NEAR (top + bottom, image.getHeight() - 1, 4);
}
} // namespace
