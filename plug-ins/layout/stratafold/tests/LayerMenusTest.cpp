// The panel's flyout and context menus as the host's menu manager builds them
// from the plug-in's menus and actions: entries by position with their
// separators, and the second feature set's reduced flyout.
#include "harness/HostSession.h"
#include "harness/Ui.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using harness::Ui;

// Joins a menu's entries in order into one string, so a single comparison checks texts, order and
// separators together. For example, two entries around a separator give "Show All Layers | - |
// Small Palette Rows", and an empty list gives "".
std::string describe(const std::vector<Ui::MenuItem>& items) {
    std::string text;
    for (const Ui::MenuItem& item : items) {
        if (!text.empty()) text += " | ";
        // The characters are converted to char one by one, with no encoding step, which is enough
        // for the ASCII labels expected here.
        text += item.kind == Ui::MenuItem::Separator ? "-" : std::string(item.text.begin(), item.text.end());
    }
    return text;
}

struct LayerMenus : ::testing::Test {
    // Each test calls this itself before asking for a menu, because the locale it passes decides
    // which feature set the menus are built for.
    void start(harness::Locale locale) {
        session = std::make_unique<harness::HostSession>(
            std::vector<std::filesystem::path>{harness::HostSession::plugin(L"Stratafold.dll")}, locale);
    }
    void TearDown() override {
        // The check covers a test that ends without a running session. Stop is expected to return
        // an empty string; other text fails the test and is printed.
        if (session && session->running()) {
            EXPECT_EQ(session->Stop(), "");
        }
    }
    std::unique_ptr<harness::HostSession> session;
};

TEST_F(LayerMenus, TheFirstFeatureSetHasTheWholeFlyoutAndTheThreeContextMenus) {
    start(harness::kEnglish);
    EXPECT_EQ(
        describe(Ui::MenuItems("LayerPanelPopup")),
        "New Layer | Duplicate Layer | Delete Layer | - | Layer Options... | - | Show All Layers | "
        "Unlock All Layers | - | Paste Remembers Layers | - | Merge Layers | Delete Unused Layers | - | "
        "Small Palette Rows");
    EXPECT_EQ(describe(Ui::MenuItems("RtMenuLayerPanelItem")),
              "New Layer | Duplicate Layer | Delete Layer | - | Layer Options... | - | Merge Layers | "
              "Select Item(s) on Layer");
    EXPECT_EQ(describe(Ui::MenuItems("RtMenuLayerPanelEye")), "Show All Layers");
    EXPECT_EQ(describe(Ui::MenuItems("RtMenuLayerPanelLock")), "Unlock All Layers");
}

TEST_F(LayerMenus, TheSecondFeatureSetHasOnlyShowAllAndSmallRows) {
    start(harness::Locale{0x02FE, 1});
    EXPECT_EQ(describe(Ui::MenuItems("LayerPanelPopup")), "Show All Layers | - | Small Palette Rows");
    // Nothing is listed for the row menu under this locale, so describe returns its empty starting
    // string.
    EXPECT_EQ(describe(Ui::MenuItems("RtMenuLayerPanelItem")), "");
}

}  // namespace
