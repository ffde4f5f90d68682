// The Buttons panel kept by the session workspace: the detail level it closed
// with comes back when it shows again, after a restart too, and every level
// shown is handed to the host's layout utilities.
#include "ButtonsPanelFixture.h"
#include "trellis/IPanelDetailController.h"
#include "trellis/inspect/PanelWindows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace knobwell_testing;

TEST_F(ButtonsPanel, TheDetailLevelOutlivesClosingThePanelAndARestart) {
    const struct {
        std::int32_t level;
        std::vector<WidgetID> shown;
    } cases[] = {
        {2, {0x14668}},
        {7, {0x14666}},  // stored, though it shows no list: the view's own list stays
        {0, {0x14666}},
    };
    for (const auto& c : cases) {
        widget<IPanelDetailController>(kPanelWidget)->ShowDetailLevel(c.level);
        ui.HidePanel(kButtonsPanel);
        ASSERT_NE(ui.ShowPanel(kButtonsPanel), nullptr);
        EXPECT_EQ(widget<IPanelDetailController>(kPanelWidget)->GetDetailLevel(), c.level);
        EXPECT_EQ(shownStateLists(), c.shown) << c.level;

        ASSERT_EQ(session->Restart(), "") << c.level;
        EXPECT_TRUE(std::filesystem::exists(session->workspaceFile()));
        ASSERT_NE(ui.ShowPanel(kButtonsPanel), nullptr);
        EXPECT_EQ(widget<IPanelDetailController>(kPanelWidget)->GetDetailLevel(), c.level) << c.level;
        EXPECT_EQ(shownStateLists(), c.shown) << c.level;
    }
}

TEST_F(ButtonsPanel, EachLevelShownIsHandedToTheLayoutUtilities) {
    const std::int32_t before = TrellisLayoutCallCount();
    for (const std::int32_t level : {3, 1, 9})
        widget<IPanelDetailController>(kPanelWidget)->ShowDetailLevel(level);
    ASSERT_EQ(TrellisLayoutCallCount(), before + 3);
    for (std::int32_t i = before; i < before + 3; ++i)
        EXPECT_EQ(std::string(TrellisLayoutCallAt(i)).rfind("fit " + std::to_string(kPanelWidget) + " ", 0),
                  0u)
            << TrellisLayoutCallAt(i);
}

}  // namespace
