// The layout utilities fit a shown panel's window to the size its view now
// allows, and log every call; a view no shown panel holds changes nothing.
#include "harness/HostSession.h"
#include "harness/Ui.h"
#include "lintel/CreateObject.h"
#include "lintel/InterfacePtr.h"
#include "lintel/ViewResources.h"
#include "trellis/IControlView.h"
#include "trellis/IPanelLayoutUtils.h"
#include "trellis/inspect/PanelWindows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The view sample's labels panel: its view allows 100 x 80 to 300 x 200.
constexpr std::uint32_t kLabelsPanel = 0xFE0330;
constexpr WidgetID kLabelsView = 0xFE0330;

std::string lastLayoutCall() {
    const std::int32_t count = TrellisLayoutCallCount();
    return count > 0 ? TrellisLayoutCallAt(count - 1) : "";
}

void fitLabelsPanel() {
    harness::Ui ui;
    HWND window = ui.ShowPanel(kLabelsPanel);
    ASSERT_NE(window, nullptr);
    const InterfacePtr<IPanelLayoutUtils> layout(
        static_cast<IPanelLayoutUtils*>(UtilsBoss::QueryUtils(IPanelLayoutUtils::kDefaultIID)));
    ASSERT_TRUE(layout);
    const InterfacePtr<ITSUnknown> shown(TrellisPanelView(kLabelsPanel));
    const InterfacePtr<IControlView> view(shown.get(), IControlView::kDefaultIID);
    ASSERT_TRUE(view);
    const std::string id = std::to_string(kLabelsView);

    layout->FitPanelToView(view.get());
    EXPECT_EQ(lastLayoutCall(), "fit " + id + " unchanged");

    const struct {
        TSRect frame;
        LONG width, height;
    } cases[] = {
        {{0, 0, 500, 500}, 300, 200},  // as large as the view allows
        {{0, 0, 120, 90}, 120, 90},
        {{0, 0, 10, 10}, 100, 80},
    };
    for (const auto& c : cases) {
        view->SetFrame(c.frame);
        layout->FitPanelToView(view.get());
        EXPECT_EQ(lastLayoutCall(),
                  "fit " + id + " resized " + std::to_string(c.width) + " x " + std::to_string(c.height));
        RECT client{};
        GetClientRect(window, &client);
        EXPECT_EQ(client.right, c.width);
        EXPECT_EQ(client.bottom, c.height);
    }

    // A view of the same resource that no panel shows.
    const InterfacePtr<ITSUnknown> unshown(CreateViewFromResource(PluginID(0xFE0301), 2000, kBossIID));
    ASSERT_TRUE(unshown);
    layout->FitPanelToView(unshown.get());
    EXPECT_EQ(lastLayoutCall(), "fit " + id + " no panel");
}

TEST(PanelLayoutUtils, FitAShownPanelsWindowToItsView) {
    harness::HostSession session({harness::HostSession::plugin(L"ViewSample.dll")});
    fitLabelsPanel();
    EXPECT_EQ(session.Stop(), "");
}

}  // namespace
