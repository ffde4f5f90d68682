// The Layers panel as the host shows it: its bar and lists, and the sizes its
// view allows.
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Ui.h"
#include "lintel/InterfacePtr.h"
#include "panel/LayersPanelIDs.h"
#include "support/HostTool.h"
#include "support/PictureText.h"
#include "support/Python.h"
#include "support/SourceDir.h"
#include "support/TempDir.h"
#include "trellis/IActionComponent.h"
#include "trellis/IControlView.h"

#include <gtest/gtest.h>

#include <filesystem>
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

// Each row's eye and pencil show their icons whole inside their cells, as
// the plug-in and the host's art hold them: the host's eye on a shown layer,
// none on a hidden one; the padlock on a locked layer, the blank (nothing
// dark) on an unlocked one. Rows start at the list's top, the list at x = -1:
// the eye cell spans x 2 to 20 in the panel, the pencil 24 to 42. PIL counts
// each cell's dark pixels and finds them clear of the cell's edges.
TEST_F(LayersPanel, ItsPicturesRowsShowTheEyeAndPadlockWholeInsideTheirCells) {
    // Bottom first: Back (locked), Art, Notes (hidden).
    const char* const document = R"({"hostdoc": 1, "activeLayer": 2,
      "layers": [{"uid": 1, "name": "Back", "locked": true}, {"uid": 2, "name": "Art"},
                 {"uid": 3, "name": "Notes", "visible": false}],
      "pages": [{"uid": 10, "items": []}]})";
    harness::BuiltDocument built;
    std::string error;
    ASSERT_TRUE(harness::DocumentBuilder::Build(document, "rows.json", built, error)) << error;
    const testing_support::TempDir folder(L"layers-panel-rows");
    const auto file = folder / L"layers.png";
    const bool rendered = harness::DocumentBuilder::Select(built, {}) && ui.Render(kLayersPanel, file);
    harness::DocumentBuilder::Close(built);
    ASSERT_TRUE(rendered);
    const auto source = std::filesystem::u8path(testing_support::projectSourceDir());
    const auto read = testing_support::runPython(R"(import sys
from PIL import Image
def dark(pixel):
    return max(pixel[:3]) < 128 and (len(pixel) < 4 or pixel[3] > 128)
def count(image):
    return sum(1 for pixel in image.getdata() if dark(pixel))
image = Image.open(sys.argv[1]).convert("RGB")
eye, padlock = (count(Image.open(art).convert("RGBA")) for art in sys.argv[2:4])
out = []
for row in range(3):
    cells = []
    for left, right in ((2, 21), (24, 43)):
        top = row * 19
        if right > image.size[0] or top + 19 > image.size[1]:
            cells.append("outside")
            continue
        marks = [(x, y) for y in range(top, top + 19) for x in range(left, right) if dark(image.getpixel((x, y)))]
        xs = [x for x, _ in marks] or [left + 1]
        ys = [y for _, y in marks] or [top + 1]
        whole = min(xs) > left and max(xs) < right - 1 and min(ys) > top and max(ys) < top + 18
        name = {0: "none", eye: "eye", padlock: "padlock"}.get(len(marks), str(len(marks)))
        cells.append(name if whole else name + " cut")
    out.append(" ".join(cells))
print(";".join(out))
)",
                                                 {testing_support::hostPath(file),
                                                  testing_support::hostPath(source / "host/sdk/hostart/resources/art/eye.png"),
                                                  testing_support::hostPath(
                                                      source / "plug-ins/layout/stratafold/resources/icons/padlock.png")});
    EXPECT_EQ(read.output, "none none;eye none;eye padlock\n") << read.output;
}

}  // namespace
