/*
 * Checks the header strip at both window sizes: the rectangles of its children and images, what it
 * paints itself, and its place among the main panel's children. The window is opened through the
 * preset bar fixture, and the size state kept in the processor decides which size it gets.
 * Clicking the size toggle changes that state and lays out the open window again, so the first
 * test goes through both routes and compares them with one table.
 */
#include "PresetBarFixture.h"

#include "editor/VantrelDbViewerComponent.h"

#include <cxxabi.h>

#include <cstdlib>
#include <optional>

namespace
{
using Rect = juce::Rectangle<int>;
using RectF = juce::Rectangle<float>;

// Child bounds are whole pixels, while the image areas keep their fractions and are compared with
// a tolerance.
struct HeaderCase
{
    int sizeState;
    Rect header, sizeToggle, presetBar;
    RectF logoMark, productLettering, makerLettering;
};

// A row's position equals its size state, and the toggle test indexes the table that way. The
// second row is 1.3 times the first before rounding: the logo's width goes from 168 to 218.4 and
// its left edge from -8.64 to -11.23, outside the header in both.
const HeaderCase headerCases[] = {
    { 0,
      { 0, 0, 960, 90 },
      { 907, 27, 24, 24 },
      { 348, 20, 367, 39 },
      { -8.64f, -27.0f, 168.0f, 81.85f },
      { 27.83f, 38.78f, 223.39f, 19.63f },
      { 752.26f, 36.9f, 141.89f, 19.63f } },
    { 1,
      { 0, 0, 1248, 117 },
      { 1180, 35, 32, 32 },
      { 453, 26, 477, 51 },
      { -11.23f, -35.1f, 218.4f, 106.4f },
      { 36.18f, 50.42f, 290.41f, 25.52f },
      { 977.93f, 47.97f, 184.45f, 25.52f } },
};

void expectNear (RectF actual, RectF expected)
{
    // The table gives two decimals.
    EXPECT_NEAR (actual.getX(), expected.getX(), 0.01f);
    EXPECT_NEAR (actual.getY(), expected.getY(), 0.01f);
    EXPECT_NEAR (actual.getWidth(), expected.getWidth(), 0.01f);
    EXPECT_NEAR (actual.getHeight(), expected.getHeight(), 0.01f);
}

// typeid on a reference gives the object's real class, not juce::Component. __cxa_demangle()
// returns a malloc'ed buffer, so the text is copied before the free; on failure the pointer is
// null, the raw name is used and freeing null does nothing.
std::string classNameOf (const juce::Component& component)
{
    int status = 0;
    char* name = abi::__cxa_demangle (typeid (component).name(), nullptr, nullptr, &status);
    std::string result = status == 0 ? name : typeid (component).name();
    std::free (name);
    return result;
}

class Header : public PresetBarFixture
{
protected:
    void expectLayout (const HeaderCase& c)
    {
        EXPECT_EQ (header().getBounds(), c.header);
        EXPECT_EQ (header().getSizeToggle().getBounds(), c.sizeToggle);
        EXPECT_EQ (bar().getBounds(), c.presetBar);

        const auto areas = header().getImageAreas();
        expectNear (areas.logoMark, c.logoMark);
        expectNear (areas.productLettering, c.productLettering);
        expectNear (areas.makerLettering, c.makerLettering);
    }
};

TEST_F (Header, RectanglesAtBothSizesAsOpenedAndAfterEachToggleClick)
{
    for (const auto& c : headerCases)
    {
        SCOPED_TRACE (c.sizeState);
        processor.getSizeState() = c.sizeState;
        openEditor();
        expectLayout (c);
    }

    // Open enlarged: two clicks go to the base size and back, laying out the same children.
    auto* toggle = &header().getSizeToggle();
    // Kept to compare addresses after each click: a toggle that rebuilt the children would fail
    // even with the right rectangles.
    auto* presetBar = &bar();
    for (const auto& c : { headerCases[0], headerCases[1] })
    {
        MouseDispatch::click (*toggle, { presetBar });
        EXPECT_EQ (processor.getSizeState(), c.sizeState);
        EXPECT_EQ (editor->getBounds(), Rect (0, 0, c.header.getWidth(), c.sizeState == 0 ? 558 : 725));
        EXPECT_EQ (&header().getSizeToggle(), toggle);
        EXPECT_EQ (&bar(), presetBar);
        expectLayout (c);
    }

    // The choice lives in the processor: a new window opens at the last size.
    openEditor();
    // The second click left the size state at 1, so the new window is the wide one.
    EXPECT_EQ (editor->getWidth(), 1248);
}

TEST_F (Header, NamesAndChildren)
{
    EXPECT_EQ (header().getName(), "HeaderComponent");
    EXPECT_EQ (bar().getName(), "PresetComponent");

    ASSERT_EQ (header().getNumChildComponents(), 2);
    EXPECT_EQ (header().getChildComponent (0), &header().getSizeToggle());
    EXPECT_EQ (header().getChildComponent (1), &bar());
    EXPECT_TRUE (header().getSizeToggle().isVisible() && bar().isVisible());
}

TEST_F (Header, PaintsItsImagesWithoutFillingItsArea)
{
    juce::Image image (juce::Image::ARGB, 960, 90, true);
    {
        juce::Graphics g (image);
        // Calling paint() directly leaves out the children, so every pixel counted below comes
        // from the header itself.
        header().paint (g);
    }

    // Lettering shows where it is placed; the gap between the product's name and the
    // preset bar stays transparent for the panel's background.
    const auto opaqueIn = [&] (Rect area)
    {
        // Counts pixels that are more than half opaque, so the soft edges of the lettering mostly
        // drop out.
        int count = 0;
        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += image.getPixelAt (x, y).getAlpha() > 128 ? 1 : 0;
        return count;
    };
    EXPECT_GT (opaqueIn ({ 28, 39, 223, 19 }), 100);
    EXPECT_GT (opaqueIn ({ 752, 37, 141, 19 }), 100);
    // The product lettering ends near x 251 and the preset bar starts at 348, so columns 260 to
    // 339 lie in the gap.
    EXPECT_EQ (opaqueIn ({ 260, 0, 80, 90 }), 0);
}

// Every child the main panel holds, bottom to top, with the two lists hidden.
TEST_F (Header, MainPanelChildrenInTheirOrder)
{
    // These are class names as the compiler knows them, so they must match the spelling of each
    // class, which for the header differs from its component name.
    const std::vector<std::string> expected { "VantrelDbViewerComponent", "MixingComponent",  "HeaederComponent",
                                              "VantrelFileChooser",       "VantrelDirectoryChooser",
                                              "MainVantrelSlider",        "MainVantrelSlider", "InGainComponent",
                                              "OutGainComponent" };

    for (const auto sizeState : { 0, 1 })
    {
        SCOPED_TRACE (sizeState);
        processor.getSizeState() = sizeState;
        openEditor();

        std::vector<std::string> actual;
        for (auto* child : panel().getChildren())
            actual.push_back (classNameOf (*child));
        // Has to stop the test on a mismatch: the loop below uses a child's index in both
        // nine-entry lists.
        ASSERT_EQ (actual, expected);
        EXPECT_EQ (panel().getChildComponent (0), processor.getDbViewer());
        EXPECT_EQ (panel().getChildComponent (2), &header());
        EXPECT_EQ (panel().getChildComponent (3), &fileList());
        EXPECT_EQ (panel().getChildComponent (4), &folderList());

        // The sections at their rectangles of the layout; the lists hang where the bar puts them.
        const auto layout = MainCompressorComponent::computeLayout (panel().getWidth(), panel().getHeight());
        // Same order as the class names above; an empty entry stands for a list that must be
        // hidden and whose bounds are not checked.
        const std::optional<Rect> sections[] = { layout.display,    layout.mixing,      layout.header,
                                                 std::nullopt,      std::nullopt,       layout.inputFader,
                                                 layout.outputFader, layout.inputGain, layout.outputGain };
        for (int i = 0; i < panel().getNumChildComponents(); ++i)
        {
            const auto* child = panel().getChildComponent (i);
            EXPECT_EQ (child->isVisible(), sections[i].has_value()) << expected[(size_t) i];
            if (sections[i].has_value())
                EXPECT_EQ (child->getBounds(), *sections[i]) << expected[(size_t) i];
        }
    }
}
} // namespace
