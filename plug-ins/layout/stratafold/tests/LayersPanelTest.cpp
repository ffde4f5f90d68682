// The Layers panel as the host shows it: its bar and lists, and the sizes its
// view allows.
#include "harness/HostSession.h"
#include "harness/Ui.h"
#include "lintel/InterfacePtr.h"
#include "panel/LayersPanelIDs.h"
#include "support/HostTool.h"
#include "support/PictureText.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "trellis/IActionComponent.h"
#include "trellis/IControlView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace stratafold;

struct LayersPanel : ::testing::Test {
    void SetUp() override {
        // The host's art too: the bar's buttons show its icons.
        session = std::make_unique<harness::HostSession>(std::vector<std::filesystem::path>{
            harness::HostSession::plugin(L"Stratafold.dll"), harness::HostSession::plugin(L"HostArt.dll")});
        ASSERT_NE(ui.ShowPanel(kLayersPanel), nullptr);
    }
    void TearDown() override {
        if (session && session->running()) {
            EXPECT_EQ(session->Stop(), "");
        }
    }
    InterfacePtr<IControlView> view(WidgetID id) const {
        return InterfacePtr<IControlView>(ui.FindWidget(kLayersPanel, id), IControlView::kDefaultIID);
    }

    std::unique_ptr<harness::HostSession> session;
    harness::Ui ui;
};

TEST_F(LayersPanel, ShowsTheNormalRowsListAboveTheBarWithBothButtons) {
    ASSERT_TRUE(view(kPanelWidget));
    EXPECT_TRUE(harness::Ui::IsVisible(ui.FindWidget(kLayersPanel, kListWidget).get()));
    EXPECT_FALSE(harness::Ui::IsVisible(ui.FindWidget(kLayersPanel, kSmallRowsListWidget).get()));
    for (const WidgetID id : {kLayerCountWidget, kNewLayerButtonWidget, kDeleteLayerButtonWidget})
        EXPECT_TRUE(view(id)) << id;
    EXPECT_EQ(view(kBottomBarWidget)->GetFrame(), (TSRect{0, 81, 207, 98}));
}

// Widths snap to 207..10000 and heights to 55..10000, within 1e-8 of a limit
// counting as on it; the shown list has the height the bar leaves.
TEST_F(LayersPanel, SizesAreHeldWithinTheirBounds) {
    const auto panel = view(kPanelWidget);
    ASSERT_TRUE(panel);
    struct Case {
        TSPoint proposed, allowed;
    } const cases[] = {
        {{207, 98}, {207, 98}},
        {{100, 20}, {207, 55}},
        {{300, 400}, {300, 400}},
        {{20000, 20000}, {10000, 10000}},
        {{206.999999999, 54.999999999}, {206.999999999, 54.999999999}},
    };
    for (const Case& c : cases) {
        const TSPoint allowed = panel->ConstrainDimensions(c.proposed);
        EXPECT_DOUBLE_EQ(allowed.x, c.allowed.x) << c.proposed.x;
        EXPECT_DOUBLE_EQ(allowed.y, c.allowed.y) << c.proposed.y;
    }
}

TEST_F(LayersPanel, WithBothListsHiddenOnlyTheBoundsHold) {
    view(kListWidget)->Hide();
    EXPECT_EQ(view(kPanelWidget)->ConstrainDimensions({150, 40}), (TSPoint{207, 55}));
}

// Small Palette Rows swaps the two lists and is checked while the small one
// shows; the panel's size then follows that list.
TEST_F(LayersPanel, SmallPaletteRowsSwapsTheListsAndIsCheckedWhileSmallRowsShow) {
    constexpr std::uint32_t kSmallPaletteRows = 0x480A, kPasteRemembersLayers = 0x4807;
    const auto shown = [&](WidgetID list) {
        return harness::Ui::IsVisible(ui.FindWidget(kLayersPanel, list).get());
    };
    EXPECT_EQ(harness::Ui::ActionState(kSmallPaletteRows), kActionEnabled);
    EXPECT_EQ(harness::Ui::ActionState(kPasteRemembersLayers), kActionEnabled);
    ASSERT_TRUE(harness::Ui::InvokeAction(kSmallPaletteRows));
    EXPECT_TRUE(shown(kSmallRowsListWidget));
    EXPECT_FALSE(shown(kListWidget));
    EXPECT_EQ(harness::Ui::ActionState(kSmallPaletteRows), kActionEnabled | kActionChecked);
    EXPECT_EQ(view(kPanelWidget)->ConstrainDimensions({100, 20}), (TSPoint{207, 55}));
    ASSERT_TRUE(harness::Ui::InvokeAction(kSmallPaletteRows));
    EXPECT_TRUE(shown(kListWidget));
    EXPECT_FALSE(shown(kSmallRowsListWidget));
    EXPECT_EQ(harness::Ui::ActionState(kSmallPaletteRows), kActionEnabled);
}

TEST_F(LayersPanel, WithThePanelHiddenTheMenuLeavesItsEntriesAlone) {
    ui.HidePanel(kLayersPanel);
    EXPECT_EQ(harness::Ui::ActionState(0x480A), kActionDisabled);
    EXPECT_FALSE(harness::Ui::InvokeAction(0x480A));
}

// The panel's picture judged from outside: pngcheck accepts it and PIL finds
// it at least as wide as the panel's narrowest size.
TEST_F(LayersPanel, ItsPictureIsAValidPngAtLeastTheNarrowestWidth) {
    const testing_support::TempDir folder(L"layers-panel");
    const auto file = folder / L"layers.png";
    ASSERT_TRUE(ui.Render(kLayersPanel, file));
    const auto checked = testing_support::runHostTool("pngcheck " + testing_support::hostPath(file));
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    const auto read =
        testing_support::runPython("import sys\nfrom PIL import Image\nimage = Image.open(sys.argv[1])\n"
                                   "print(image.size[0] >= 207, image.size[1] >= 55)\n",
                                   {testing_support::hostPath(file)});
    EXPECT_EQ(read.output, "True True\n") << read.output;
}

// The bar's New Layer and Delete Layer buttons show their icons (the host's
// new page and waste bin, drawn dark on the face) inside their frames.
TEST_F(LayersPanel, ItsPicturesBarButtonsShowTheirIcons) {
    const testing_support::TempDir folder(L"layers-panel-bar");
    const auto file = folder / L"layers.png";
    ASSERT_TRUE(ui.Render(kLayersPanel, file));
    const auto read = testing_support::areasWithoutText(
        file, {{"New Layer", 134, 84, 160, 96}, {"Delete Layer", 164, 84, 190, 96}});
    EXPECT_EQ(read.exitCode, 0) << read.output;
}

}  // namespace
