// The Buttons panel as the host shows it: the sizes its view allows, and its
// detail levels, one state list each.
#include "ButtonsPanelFixture.h"
#include "trellis/SetsPanelDetailController.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using namespace knobwell_testing;

// The view's bottom bar is 30 high: the state list's share of a height leaves
// 30 + 1 + 200 around it, and 3 are added below.
constexpr double kBottomMargin = 3;

TEST_F(ButtonsPanel, ShowsTheStateListOfTheLevelItsViewStores) {
    const auto detail = widget<IPanelDetailController>(kPanelWidget);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->GetDetailLevel(), 0);
    EXPECT_EQ(shownStateLists(), std::vector<WidgetID>{0x14666});
    // One detail set per level: its state list, then the widgets every level shows.
    const auto& sets = static_cast<const SetsPanelDetailController&>(*detail.get());
    ASSERT_EQ(sets.CountSets(), 4);
    for (std::int32_t level = 0; level < 4; ++level)
        EXPECT_EQ(sets.GetSet(level), (std::vector<WidgetID>{kStateLists[static_cast<std::size_t>(level)],
                                                             0x14604, 0x14602, 0x14612, 0x14613}))
            << level;
    EXPECT_TRUE(sets.GetSet(4).empty());
}

TEST_F(ButtonsPanel, SizesAreHeldWithinTheirBoundsAndTheStateListsShare) {
    const auto view = widget<IControlView>(kPanelWidget);
    ASSERT_TRUE(view);
    struct Case {
        TSPoint proposed, allowed;
    };
    const Case cases[] = {
        {{500, 100}, {300, 217 + kBottomMargin}},  // both clamped, then the margin
        {{250, 300}, {250, 300 + kBottomMargin}},  // within bounds: kept
        {{100, 1000}, {206, 400 + kBottomMargin}},
        {{300.000000001, 216.999999999}, {300.000000001, 216.999999999 + kBottomMargin}},  // within 1e-8
    };
    for (const Case& c : cases) {
        const TSPoint allowed = view->ConstrainDimensions(c.proposed);
        EXPECT_DOUBLE_EQ(allowed.x, c.allowed.x) << c.proposed.x;
        EXPECT_DOUBLE_EQ(allowed.y, c.allowed.y) << c.proposed.y;
    }
}

TEST_F(ButtonsPanel, WithNoStateListShownOnlyTheBoundsHold) {
    for (const WidgetID list : kStateLists) widget<IControlView>(list)->Hide();
    const TSPoint allowed = widget<IControlView>(kPanelWidget)->ConstrainDimensions({500, 100});
    EXPECT_EQ(allowed, (TSPoint{300, 217}));
}

TEST_F(ButtonsPanel, EachDetailLevelShowsItsOwnStateListAlone) {
    const auto detail = widget<IPanelDetailController>(kPanelWidget);
    const auto view = widget<IControlView>(kPanelWidget);
    ASSERT_TRUE(detail && view);
    struct Case {
        std::int32_t level, stored;
        std::vector<WidgetID> shown;
    };
    const Case cases[] = {
        {2, 2, {0x14668}},     {0, 0, {0x14666}},
        {3, 3, {0x14669}},     {0x101, 1, {0x14667}},  // only the low byte names the level
        {7, 7, {0x14667}},                             // no such level: stored, nothing shown or hidden
        {-1, 0xFF, {0x14667}},
    };
    for (const Case& c : cases) {
        const auto invalidations = view->InvalidationCount();
        detail->ShowDetailLevel(c.level);
        EXPECT_EQ(detail->GetDetailLevel(), c.stored) << c.level;
        EXPECT_EQ(shownStateLists(), c.shown) << c.level;
        EXPECT_GT(view->InvalidationCount(), invalidations) << c.level;
    }
}

// The panel opens as tall as its view allows (400 and the margin, under the
// 410 its view was laid out for), and the bottom bar goes with the panel's
// bottom edge whichever way the panel is sized, the widgets above it staying.
TEST_F(ButtonsPanel, TheBottomBarKeepsToThePanelsBottomEdge) {
    constexpr WidgetID kBottomBar = 0x14670, kStateListLabel = 0x14613;
    const auto panel = widget<IControlView>(kPanelWidget);
    const auto bar = widget<IControlView>(kBottomBar);
    ASSERT_TRUE(panel && bar);
    const TSRect above = widget<IControlView>(kStateListLabel)->GetFrame();
    EXPECT_EQ(panel->GetFrame(), (TSRect{0, 0, 240, 400 + kBottomMargin}));
    EXPECT_EQ(bar->GetFrame(), (TSRect{0, 373, 240, 403}));
    for (const double height : {380.0, 500.0, 403.0}) {
        panel->SetFrame({0, 0, 240, height});
        EXPECT_EQ(bar->GetFrame(), (TSRect{0, height - 30, 240, height})) << height;
        EXPECT_EQ(widget<IControlView>(kStateListLabel)->GetFrame(), above) << height;
    }
}

// Every widget of the panel that has a tip shows it; the name's label and
// field share theirs.
TEST_F(ButtonsPanel, ItsWidgetsShowTheirTips) {
    const struct {
        WidgetID widget;
        const wchar_t* tip;
    } cases[] = {
        {0x14604, L"Name for the Button"},
        {0x14602, L"Name for the Button"},
        {0x15913, L"Add new action for selected event"},
        {0x15904, L"Delete selected action"},
        {0x14699, L"Convert Object to a Button"},
        {0x14664, L"Delete optional state and its content"},
        {0x1465F, L""},  // the Event list has none
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::wstring(ui.TipText(kButtonsPanel, c.widget).GrabTString()), c.tip) << c.widget;
}

}  // namespace
