// The host's detail controller of sets: each level shows its widgets and hides
// the other levels' ones, and a view with a set count no panel has is refused.
#include "ViewSampleContract.h"
#include "harness/HostSession.h"
#include "lintel/InterfacePtr.h"
#include "lintel/ViewResources.h"
#include "trellis/IPanelControlData.h"
#include "trellis/SetsPanelDetailController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using harness::HostSession;

constexpr std::uint32_t kDetailSetsView = 2030, kDamagedSetsView = 2031;
constexpr WidgetID kWidgets[] = {0xFE0350, 0xFE0351, 0xFE0352};

// Lists the visible widgets in the order of kWidgets, so an expected list must keep that order
// too. A widget the panel does not have counts as not shown.
std::vector<WidgetID> shown(IPanelControlData* panel) {
    std::vector<WidgetID> widgets;
    for (const WidgetID widget : kWidgets) {
        const InterfacePtr<IControlView> view(panel->FindWidget(widget), IControlView::kDefaultIID);
        if (view && view->IsVisible()) widgets.push_back(widget);
    }
    return widgets;
}

TEST(DetailSets, EachLevelShowsItsSetAndHidesTheOthers) {
    HostSession session({HostSession::plugin(L"ViewSample.dll")});
    {
        // The enclosing block releases these interfaces before Stop, so the test holds no
        // reference to the view when the session ends.
        const InterfacePtr<IPanelDetailController> detail(
            static_cast<IPanelDetailController*>(CreateViewFromResource(
                view_sample::kPlugin, kDetailSetsView, IPanelDetailController::kDefaultIID)));
        ASSERT_TRUE(detail);
        const InterfacePtr<IPanelControlData> panel(detail, IPanelControlData::kDefaultIID);
        ASSERT_TRUE(panel);
        // The sets are read through the concrete class. The cast is unchecked, so the view's
        // detail interface must be implemented by SetsPanelDetailController.
        const auto& sets = static_cast<const SetsPanelDetailController&>(*detail.get());
        EXPECT_EQ(sets.CountSets(), 2);
        EXPECT_EQ(sets.GetSet(1), (std::vector<WidgetID>{0xFE0351, 0xFE0352}));
        struct Case {
            std::int32_t level;
            std::vector<WidgetID> shown;
        };
        // The cases run in order on one view, each starting from what the last one left. Level 1
        // hides 0xFE0350; level 0 brings it back and hides 0xFE0352; 5 and -1 lie outside the two
        // sets, so the widgets of level 0 stay.
        const Case cases[] = {
            {1, {0xFE0351, 0xFE0352}},
            {0, {0xFE0350, 0xFE0351}},  // the widget both sets name stays
            {5, {0xFE0350, 0xFE0351}},  // no such set: stored, no widget changed
            {-1, {0xFE0350, 0xFE0351}},
        };
        for (const Case& c : cases) {
            detail->ShowDetailLevel(c.level);
            EXPECT_EQ(detail->GetDetailLevel(), c.level);
            EXPECT_EQ(shown(panel.get()), c.shown) << c.level;
        }
    }
    EXPECT_EQ(session.Stop(), "");
}

TEST(DetailSets, AViewWithADamagedSetCountIsRefused) {
    HostSession session({HostSession::plugin(L"ViewSample.dll")});
    EXPECT_EQ(
        CreateViewFromResource(view_sample::kPlugin, kDamagedSetsView, IPanelDetailController::kDefaultIID),
        nullptr);
    // A null view does not say why it was refused, so the log must also name view 2031.
    const auto log = session.Log();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& line) {
        return line.find("view 2031 of plug-in 0xFE0301 refused") != std::string::npos;
    }));
    EXPECT_EQ(session.Stop(), "");
}

}  // namespace
