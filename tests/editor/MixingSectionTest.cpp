/*
 * Checks the row of four auto knobs and the mix knob against a real processor, in both directions.
 * Some tests send mouse events straight to the controls and compare the parameter values before
 * and after; others set parameters and read what the controls show. The fixture owns the processor
 * and one row at the smaller window size, and a test that needs another size, a rebuilt row or an
 * own processor makes it itself. Audio blocks are run only where the engine has to act on the
 * result.
 */
#include "BlockFeeder.h"
#include "TestHelpers.h"
#include "look/ControlTestSupport.h"

#include "editor/MainCompressorComponent.h"
#include "editor/MixingComponent.h"
#include "engine/ParameterSet.h"
#include "engine/PluginProcessor.h"
#include "look/ForceComponent.h"
#include "look/MixKnob.h"
#include "look/RoundedPathValueSetter.h"
#include "look/RoundedValueChanger.h"
#include "look/ScrollKnobComponent.h"
#include "look/ScrollKnobWithAutoComponent.h"
#include "look/SideChainComponent.h"
#include "look/VantrelClickableLabelComponent.h"
#include "look/VantrelToggleButton.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace
{
// Press and release share one local point, so the target sees no movement between them. The
// handlers are called directly, so mouse listeners registered on the target hear nothing of it.
void click (juce::Component& target)
{
    target.mouseDown (makeMouseEvent (target, { 2.0f, 2.0f }, { 2.0f, 2.0f }));
    target.mouseUp (makeMouseEvent (target, { 2.0f, 2.0f }, { 2.0f, 2.0f }));
}

// A press and a vertical drag by the given pixels (up negative), in screen terms.
void drag (juce::Component& target, float pixels)
{
    // The press point is kept in screen coordinates because the target may itself move during the
    // gesture, as a range handle can.
    const auto pressOnScreen = target.localPointToGlobal (juce::Point<float> { 3.0f, 3.0f });
    const auto press = target.getLocalPoint (nullptr, pressOnScreen);
    target.mouseDown (makeMouseEvent (target, press, press));
    // Converted only after the press was handled: if that moved the target, the local point still
    // stands for the same travel on screen.
    const auto to = target.getLocalPoint (nullptr, pressOnScreen.translated (0.0f, pixels));
    target.mouseDrag (makeMouseEvent (target, to, press));
    target.mouseUp (makeMouseEvent (target, to, press));
}

// Member order matters here: the temporary home exists before the processor is built and outlives
// it, and the row, declared last, is destroyed before the processor it was built on.
class MixingSectionTest : public testing::Test
{
protected:
    MixingSectionTest() { mixing->setBounds (0, 0, 655, 143); }

    // Normalised values in list order, so a position in the result is also the parameter's index.
    [[nodiscard]] std::vector<float> snapshot() const
    {
        std::vector<float> values;
        for (auto* parameter : processor.getParameterList())
            values.push_back (parameter->getValue());
        return values;
    }

    // The indices of the parameters that the action changed.
    std::set<int> changedBy (const std::function<void()>& action) const
    {
        // The second snapshot follows the action at once, so only changes made synchronously are
        // seen, and a value that moves and returns counts as unchanged. The comparison is exact:
        // if only entry 4 differs, however slightly, the result is { 4 }.
        const auto before = snapshot();
        action();
        const auto after = snapshot();
        std::set<int> changed;
        for (size_t i = 0; i < before.size(); ++i)
            if (before[i] != after[i])
                changed.insert ((int) i);
        return changed;
    }

    ScopedTempHome home;
    VantrelCompressorAudioProcessor processor;
    std::unique_ptr<MixingComponent> mixing = std::make_unique<MixingComponent> (processor);
};

// Each gesture must change exactly one parameter, so a control wired to a neighbour's parameter
// fails, and so does one that moves a second parameter along with its own.
TEST_F (MixingSectionTest, EachControlDrivesItsOwnParameterAndTheStoredValue)
{
    struct Row
    {
        int main, force, visibility, autoMode, minimum, maximum, sideChain;
        // Pointer to the processor's getter for the value kept when the mode is switched on; it is
        // called on the fixture's processor below.
        float& (VantrelCompressorAudioProcessor::*storedValue)() noexcept;
    };
    // The rows must stay in the order of getAutoKnob(), since one index picks both the row and the
    // knob.
    const Row rows[] = {
        { Treshold, TresoldForce, IsAutoTresholdVisible, IsAutoTreshold, MinAutoTreshold, MaxAutoTreshold,
          IsTresholdSideChainOn, &VantrelCompressorAudioProcessor::getTresholdVal },
        { Ratio, RatioForce, IsAutoRatioVisible, IsAutoRatio, MinAutoRatio, MaxAutoRatio, IsRatioSideChainOn,
          &VantrelCompressorAudioProcessor::getRatioVal },
        { Attack, AttackForce, IsAutonAttackVisible, IsAutonAttack, MinAutonAttack, MaxAutonAttack,
          IsAttackSideChainOn, &VantrelCompressorAudioProcessor::getAttackVal },
        { Release, ReleaseForce, IsAutoReleaseVisible, IsAutoRelease, MinAutoRelease, MaxAutoRelease,
          IsReleaseSideChainOn, &VantrelCompressorAudioProcessor::getReleaseVal },
    };

    for (int i = 0; i < MixingComponent::numAutoKnobs; ++i)
    {
        const auto& row = rows[i];
        auto& knob = mixing->getAutoKnob (i);
        SCOPED_TRACE (knob.getName());
        using Set = std::set<int>;

        // The start-up preset may have the mode on and the range or force at an end.
        const auto& parameters = processor.getParameterList();
        // With the mode off, the first click on the move toggle switches it on, and the drag
        // before it acts on a manual knob.
        parameters[(size_t) row.autoMode]->setValueNotifyingHost (0.0f);
        // The middle of the range leaves room to move either way; at an end a drag could change
        // nothing and give an empty set.
        parameters[(size_t) row.main]->setValueNotifyingHost (0.5f);
        for (const auto index : { row.force, row.minimum, row.maximum })
            parameters[(size_t) index]->setValueNotifyingHost (0.5f);

        EXPECT_EQ (changedBy ([&] { drag (knob.getKnob(), -20.0f); }), Set { row.main });
        // Read after the drag, as this is the value the next click has to store.
        const auto manual = parameters[(size_t) row.main]->getValue();

        EXPECT_EQ (changedBy ([&] { click (knob.getMoveToggle()); }), Set { row.autoMode });
        EXPECT_FLOAT_EQ ((processor.*row.storedValue)(), manual);

        // The events are made for the end label but handed to the force control, as it would get
        // them when listening to that label.
        auto& force = knob.getForceControl();
        EXPECT_EQ (changedBy ([&] {
                       force.mouseDown (makeMouseEvent (force.getEndLabel(), {}, {}));
                       force.mouseUp (makeMouseEvent (force.getEndLabel(), {}, {}));
                   }),
                   Set { row.force });
        // Both handles start from 0.5 and are dragged in opposite directions; neither may take the
        // other's parameter along.
        EXPECT_EQ (changedBy ([&] { drag (*knob.getAutoRange()->getMinHandle(), -30.0f); }), Set { row.minimum });
        EXPECT_EQ (changedBy ([&] { drag (*knob.getAutoRange()->getMaxHandle(), 30.0f); }), Set { row.maximum });
        EXPECT_EQ (changedBy ([&] { click (knob.getSideChainToggle()); }), Set { row.sideChain });
        EXPECT_EQ (changedBy ([&] { click (knob.getVisibilityToggle()); }), Set { row.visibility });
        // No block has run, so switching the mode off changes the mode parameter alone. The
        // engine's return to the stored value is tested further down.
        EXPECT_EQ (changedBy ([&] { click (knob.getMoveToggle()); }), Set { row.autoMode });
    }

    auto& mix = mixing->getMixKnob();
    processor.getParameterList()[Mix]->setValueNotifyingHost (0.5f);
    EXPECT_EQ (changedBy ([&] { drag (mix.getKnob(), -20.0f); }), std::set<int> { Mix });
    EXPECT_EQ (changedBy ([&] { click (mix.getBypassToggle()); }), std::set<int> { Bypass });
}

TEST_F (MixingSectionTest, KnobSquaresAtBothWindowSizes)
{
    using R = juce::Rectangle<int>;
    struct Case
    {
        int width, height;
        R knobs[5]; // Treshold, Ratio, Attack, Release, Mix
    };
    // The second size is about 1.3 times the first: 117 becomes 152. The mix knob starts at 526
    // while the release knob ends at 413 + 117 = 530, an overlap of 4 pixels, and of 5 at the
    // larger size, which is why the stacking order is checked as well.
    const Case cases[] = {
        { 655, 143, { { 14, 12, 117, 117 }, { 147, 12, 117, 117 }, { 280, 12, 117, 117 }, { 413, 12, 117, 117 },
                      { 526, 12, 117, 117 } } },
        { 852, 186, { { 18, 16, 152, 152 }, { 191, 16, 152, 152 }, { 364, 16, 152, 152 }, { 537, 16, 152, 152 },
                      { 684, 16, 152, 152 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        mixing->setBounds (0, 0, c.width, c.height);
        for (int i = 0; i < MixingComponent::numAutoKnobs; ++i)
            EXPECT_EQ (mixing->getAutoKnob (i).getBounds(), c.knobs[i]) << i;
        EXPECT_EQ (mixing->getMixKnob().getBounds(), c.knobs[4]);
    }

    // The mix knob overlaps the release knob and lies above it.
    EXPECT_GT (mixing->getIndexOfChildComponent (&mixing->getMixKnob()),
               mixing->getIndexOfChildComponent (&mixing->getAutoKnob (3)));
}

TEST_F (MixingSectionTest, ReadoutsShowTheirUnits)
{
    // In knob order and in plain units, not normalised. The ratio is written with its value last:
    // 4 reads "1:4".
    const std::pair<float, const char*> expected[] = { { -10.0f, "-10 dB" }, { 4.0f, "1:4" }, { 10.0f, "10 ms" },
                                                      { 2500.0f, "2500 ms" } };
    for (int i = 0; i < MixingComponent::numAutoKnobs; ++i)
    {
        // One index serves the parameter list and the knobs, so this relies on the four main
        // parameters coming first in the list, in knob order. The readout must follow without a
        // timer or a block.
        setPlainValue (*processor.getParameterList()[(size_t) i], expected[i].first);
        EXPECT_EQ (mixing->getAutoKnob (i).getValueReadout().getText(), expected[i].second);
    }
}

TEST_F (MixingSectionTest, RebuiltSectionShowsTheCurrentValuesAndRanges)
{
    const auto& parameters = processor.getParameterList();
    parameters[Ratio]->setValueNotifyingHost (0.3f);
    // The minimum is set above the maximum on purpose: the range control has to sort them and show
    // 0.2 as its lower and 0.7 as its upper value.
    parameters[MinAutoRatio]->setValueNotifyingHost (0.7f);
    parameters[MaxAutoRatio]->setValueNotifyingHost (0.2f);
    parameters[IsAutoRatio]->setValueNotifyingHost (1.0f);

    // The new row is built before the assignment deletes the old one, so for a moment both exist
    // on the same processor.
    mixing = std::make_unique<MixingComponent> (processor);
    mixing->setBounds (0, 0, 852, 186);
    auto& knob = mixing->getAutoKnob (1);
    EXPECT_NEAR (knob.getKnob().getAngle(), 0.3f * knob.getKnob().getRangeRadians(), 1.0e-5f);
    EXPECT_FLOAT_EQ (knob.getAutoRange()->getLowerValue(), 0.2f);
    EXPECT_FLOAT_EQ (knob.getAutoRange()->getUpperValue(), 0.7f);
    EXPECT_TRUE (knob.getMoveToggle().getToggleState());
    EXPECT_FALSE (knob.getKnob().isAccessible());
}

TEST_F (MixingSectionTest, MainPanelHoldsTheRowAtItsRectangle)
{
    for (const auto sizeState : { 0, 1 })
    {
        SCOPED_TRACE (sizeState);
        // Set before the editor is created, so that each pass opens at its own size.
        processor.getSizeState() = sizeState;
        const std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
        auto* panel = editor->getChildComponent (0);
        // Taken from the panel's real size, so the test follows the layout function and holds no
        // rectangles of its own.
        const auto expected = MainCompressorComponent::computeLayout (panel->getWidth(), panel->getHeight()).mixing;

        MixingComponent* row = nullptr;
        for (auto* child : panel->getChildren())
            if (auto* found = dynamic_cast<MixingComponent*> (child))
                row = found;
        ASSERT_NE (row, nullptr);
        EXPECT_EQ (row->getBounds(), expected);
        EXPECT_EQ (panel->getIndexOfChildComponent (row), 1); // just above the display
        EXPECT_TRUE (row->isVisible());
    }
}

// Whoever switches a mode off, the engine brings the control back to the value it had when
// "MOVE" switched the mode on, whether or not a window is open.
TEST_F (MixingSectionTest, ModeSwitchedOffFromOutsideReturnsToTheSameValueWithOrWithoutAWindow)
{
    for (const auto windowOpen : { true, false })
    {
        SCOPED_TRACE (windowOpen ? "window open" : "window closed");
        ScopedTempHome ownHome;
        // A new processor and home for each pass, so the second does not start from what the first
        // left behind.
        VantrelCompressorAudioProcessor fresh;
        BlockFeeder feeder (fresh, 44100.0, 512);
        const auto& parameters = fresh.getParameterList();
        auto section = std::make_unique<MixingComponent> (fresh);
        section->setBounds (0, 0, 655, 143);

        // Not what the start-up preset says: the mode off, the whole range, the main input.
        parameters[IsAutoTreshold]->setValueNotifyingHost (0.0f);
        parameters[IsTresholdSideChainOn]->setValueNotifyingHost (0.0f);
        parameters[MinAutoTreshold]->setValueNotifyingHost (0.0f);
        parameters[MaxAutoTreshold]->setValueNotifyingHost (1.0f);
        parameters[Treshold]->setValueNotifyingHost (0.3f);
        // This click stores 0.3 as the value to return to.
        click (section->getAutoKnob (0).getMoveToggle());
        for (int i = 0; i < 4; ++i)
            feeder.runBlock (0.5f);
        // Without this guard the last check would also pass if the mode had never moved the
        // control.
        ASSERT_GT (std::abs (parameters[Treshold]->getValue() - 0.3f), 0.1f) << "the mode moved the threshold";

        // With the section gone, only the engine is left to bring the value back.
        if (! windowOpen)
            section.reset();
        parameters[IsAutoTreshold]->setValueNotifyingHost (0.0f); // automation
        // The return happens while a block is processed, so one has to run before the value is
        // read.
        feeder.runBlock (0.5f);
        EXPECT_FLOAT_EQ (parameters[Treshold]->getValue(), 0.3f);
    }
}
} // namespace

namespace
{
// The frame is scaled once per size: after a resize the row looks as one built at that size.
TEST_F (MixingSectionTest, ResizedRowPaintsAsOneBuiltAtThatSize)
{
    (void) renderComponent (*mixing);
    // The row has already been painted at the fixture's size, so anything still kept from that
    // size would show up as differing pixels.
    mixing->setBounds (0, 0, 852, 186);
    const auto resized = renderComponent (*mixing);

    MixingComponent fresh (processor);
    fresh.setBounds (0, 0, 852, 186);
    const auto expected = renderComponent (fresh);

    int different = 0;
    for (int y = 0; y < expected.getHeight(); ++y)
        for (int x = 0; x < expected.getWidth(); ++x)
            different += resized.getPixelAt (x, y) != expected.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (different, 0);
    // Two blank images would match too, so one pixel at the middle of the top edge must be opaque.
    EXPECT_EQ (expected.getPixelAt (426, 2).getAlpha(), 0xFF); // the frame is there
}
} // namespace
