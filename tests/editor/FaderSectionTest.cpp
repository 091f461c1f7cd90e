/*
 * Checks the fader section, which stacks a title, a level meter, a fader body and a value readout
 * for one gain. Two tests build a section directly on the input gain and input taps, for its
 * rectangles, its press targets and its drawing. The last opens the real window at both size
 * states and shows that each section follows its own parameter and taps. Levels pass from a tap to
 * a band in timerCallback(), so the tests store first and then call it by hand.
 */
#include "TestHelpers.h"
#include "look/ControlTestSupport.h"

#include "editor/MainCompressorComponent.h"
#include "editor/MainVantrelSlider.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using Rect = juce::Rectangle<int>;

// Searches direct children only and keeps the parent's bottom-to-top order, which callers that
// index the result rely on.
template <typename Type>
std::vector<Type*> findChildren (juce::Component& parent)
{
    std::vector<Type*> found;
    for (auto* child : parent.getChildren())
        if (auto* typed = dynamic_cast<Type*> (child))
            found.push_back (typed);
    return found;
}

class FaderSectionTest : public testing::Test
{
protected:
    juce::RangedAudioParameter& parameter (int index) { return *processor.getParameterList()[(size_t) index]; }

    // Members are destroyed in reverse order, so the temporary home is there before the processor
    // is built and until it is gone.
    ScopedTempHome home;
    VantrelCompressorAudioProcessor processor;
};

TEST_F (FaderSectionTest, ChildRectanglesAtBothWindowSizes)
{
    struct Case
    {
        int width, height;
        Rect title;
        float titleFontHeight;
        Rect meter, body, readout;
    };
    // Neighbours overlap: at 99 x 293 the body covers rows 16 to 275, so it lies over the title's
    // last five rows (16 to 20) and the readout's first five (271 to 275).
    const Case cases[] = {
        { 99, 293, { 0, 2, 99, 19 }, 12.72f, { 0, 19, 99, 253 }, { 28, 16, 41, 260 }, { 0, 271, 99, 19 } },
        { 129, 381, { 0, 3, 129, 25 }, 16.54f, { 0, 25, 129, 330 }, { 37, 21, 54, 338 }, { 0, 352, 129, 25 } },
    };

    auto& taps = processor.getMeterTaps();
    MainVantrelSlider section ("IN", parameter (InputGain), &taps.inputRmsLeft, &taps.inputPeakLeft);

    // Bottom to top: readout, title, meter, fader body.
    ASSERT_EQ (section.getNumChildComponents(), 4);
    EXPECT_EQ (section.getChildComponent (0), &section.getValueReadout());
    EXPECT_EQ (section.getChildComponent (1), &section.getTitle());
    EXPECT_EQ (section.getChildComponent (2), &section.getLevelMeter());
    EXPECT_EQ (section.getChildComponent (3), &section.getFaderBody());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));
        section.setSize (c.width, c.height);
        EXPECT_EQ (section.getTitle().getBounds(), c.title);
        EXPECT_NEAR (section.getTitle().getFont().getHeight(), c.titleFontHeight, 0.01f);
        EXPECT_EQ (section.getLevelMeter().getBounds(), c.meter);
        EXPECT_EQ (section.getFaderBody().getBounds(), c.body);
        EXPECT_EQ (section.getValueReadout().getBounds(), c.readout);
    }
}

TEST_F (FaderSectionTest, FaderBodyTakesThePressesOverItAndDrawsNothing)
{
    auto& taps = processor.getMeterTaps();
    taps.inputRmsLeft.store (0.5f);
    taps.inputRmsRight.store (0.2f);
    taps.inputPeakLeft.store (0.9f);
    MainVantrelSlider section ("IN", parameter (InputGain), &taps.inputRmsLeft, &taps.inputPeakLeft);
    section.setSize (99, 293);
    section.setVisible (true);
    // No message loop runs here to fire the timers, so each band is told to pick up its level
    // before anything is drawn.
    for (size_t channel = 0; channel < 2; ++channel)
        section.getLevelMeter().getBand (channel).timerCallback();

    auto* body = &section.getFaderBody();
    // Over the meter's bars, over its top rows and over the top rows of the readout's middle.
    for (const auto point : { juce::Point<int> (48, 150), juce::Point<int> (28, 19), juce::Point<int> (68, 275) })
        EXPECT_EQ (section.getComponentAt (point), body) << point.toString();
    // The body spans x 28 to 68 and y 16 to 275, so this point is left of it and the next is two
    // rows below it.
    EXPECT_NE (section.getComponentAt (10, 280), body) << "the readout's sides stay reachable";
    EXPECT_NE (section.getComponentAt (48, 277), body);

    const auto withBody = renderComponent (section);
    body->setVisible (false);
    const auto withoutBody = renderComponent (section);
    for (int y = 0; y < withBody.getHeight(); ++y)
        for (int x = 0; x < withBody.getWidth(); ++x)
            ASSERT_EQ (withBody.getPixelAt (x, y), withoutBody.getPixelAt (x, y)) << x << ", " << y;
}

TEST_F (FaderSectionTest, MainPanelWiresEachSectionToItsGainAndItsTaps)
{
    for (const auto sizeState : { 0, 1 })
    {
        SCOPED_TRACE (sizeState);
        // Has to come before createEditor(), because the window takes its size from this state
        // when it is built.
        processor.getSizeState() = sizeState;
        std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        auto* panel = dynamic_cast<MainCompressorComponent*> (editor->getChildComponent (0));
        ASSERT_NE (panel, nullptr);
        // Both sections have the same type, so only their order among the children tells input
        // from output.
        const auto sections = findChildren<MainVantrelSlider> (*panel);
        ASSERT_EQ (sections.size(), 2u);
        auto& input = *sections[0];
        auto& output = *sections[1];

        const auto layout = MainCompressorComponent::computeLayout (panel->getWidth(), panel->getHeight());
        EXPECT_EQ (input.getBounds(), layout.inputFader);
        EXPECT_EQ (output.getBounds(), layout.outputFader);
        EXPECT_EQ (input.getTitle().getText(), "IN");
        EXPECT_EQ (output.getTitle().getText(), "OUT");

        setPlainValue (parameter (InputGain), -10.0f);
        setPlainValue (parameter (OutputGain), 7.0f);
        EXPECT_EQ (input.getValueReadout().getText(), "-10 dB");
        EXPECT_EQ (output.getValueReadout().getText(), "7 dB");

        // Eight different taps, so that each band shows which pair it reads.
        auto& taps = processor.getMeterTaps();
        // The order fixes the table below: slot i gets 0.1 * (i + 1), so the input's right peak,
        // in slot 5, holds 0.6. Moving an entry here changes what each band should show.
        std::atomic<float>* const all[] = { &taps.inputRmsLeft,   &taps.inputRmsRight, &taps.outputRmsLeft,
                                            &taps.outputRmsRight, &taps.inputPeakLeft, &taps.inputPeakRight,
                                            &taps.outputPeakLeft, &taps.outputPeakRight };
        for (size_t i = 0; i < std::size (all); ++i)
            all[i]->store (0.1f * (float) (i + 1));

        struct Expected
        {
            MainVantrelSlider& section;
            size_t channel;
            float rms, peak;
        };
        const Expected expected[] = { { input, 0, 0.1f, 0.5f },
                                      { input, 1, 0.2f, 0.6f },
                                      { output, 0, 0.3f, 0.7f },
                                      { output, 1, 0.4f, 0.8f } };
        for (const auto& e : expected)
        {
            SCOPED_TRACE (e.section.getTitle().getText() + " channel " + juce::String (e.channel));
            auto& band = e.section.getLevelMeter().getBand (e.channel);
            band.timerCallback();
            // 0.1f * 3 need not be the same float as 0.3f, so the comparison allows a few units in
            // the last place.
            EXPECT_FLOAT_EQ (band.getBarLevel(), e.rms);
            EXPECT_FLOAT_EQ (band.getPeakLevel(), e.peak);
        }
        // The taps belong to the processor and outlast this window, so the next one opens on
        // silent taps.
        for (auto* tap : all)
            tap->store (0.0f);
    }
}
} // namespace
