// The Buttons panel's fly-out menu: Panel Options always on while the panel is
// shown, the PDF visibility items enabled for a button and checked by pairs,
// each applied as one undo step.
#include "ButtonsDocumentFixture.h"
#include "harness/DialogScript.h"
#include "panel/PanelOptionsIDs.h"
#include "trellis/IPanelDetailController.h"
#include "trellis/inspect/Menus.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace knobwell_testing;

// The menu's unexpanded string key, used both to list the menu's items and as the name the last
// test expects among the shown menus.
constexpr const char* kFlyOut = "$$$/Menu/AppearancePanelPopup";
constexpr std::uint32_t kPanelOptions = 0x14615;
// The order matters: the undo check in the pair test relies on the last entry being applied last
// and the one before it coming back.
constexpr std::array<std::uint32_t, 4> kVisibilityItems = {0x1468C, 0x1468D, 0x1468E, 0x1468F};

using PanelMenu = ButtonsDocument;

// Gives the state of the first action item with this ID. The tests expect 0 for disabled, 1 for
// enabled and 3 for enabled and checked. An item missing from the menu gives -1, so it cannot pass
// for a disabled one.
std::int16_t stateIn(const std::vector<harness::Ui::MenuItem>& items, std::uint32_t action) {
    for (const auto& item : items)
        if (item.kind == harness::Ui::MenuItem::Action && item.action == action) return item.state;
    return -1;
}

TEST_F(PanelMenu, NothingSelectedOffersOnlyPanelOptions) {
    select({});
    const auto items = harness::Ui::MenuItems(kFlyOut);
    EXPECT_EQ(stateIn(items, kPanelOptions), 1);
    for (const std::uint32_t item : kVisibilityItems) EXPECT_EQ(stateIn(items, item), 0) << std::hex << item;
    // Having a selection is not enough: with kPlain selected the four items still answer 0.
    select({kPlain});
    for (const std::uint32_t item : kVisibilityItems)
        EXPECT_EQ(harness::Ui::ActionState(item), 0) << std::hex << item;
}

TEST_F(PanelMenu, EachVisibilityPairIsCheckedAloneAndAppliedAsOneStep) {
    select({kGo});
    // Each pass starts from the setting the previous one left, so the loop also shows that
    // choosing one item unchecks the one before.
    for (const std::uint32_t chosen : kVisibilityItems) {
        const std::int32_t stepsBefore = LintelUndoCount();
        ASSERT_TRUE(harness::Ui::InvokeAction(chosen)) << std::hex << chosen;
        const auto items = harness::Ui::MenuItems(kFlyOut);
        for (const std::uint32_t item : kVisibilityItems)
            EXPECT_EQ(stateIn(items, item), item == chosen ? 3 : 1) << std::hex << chosen << " " << item;
        EXPECT_EQ(LintelUndoCount() - stepsBefore, 1) << std::hex << chosen;
        EXPECT_EQ(lastStepName(), "Change Button Settings");
    }
    // Undo takes back the last pair whole: the one before it is checked again.
    ASSERT_NE(LintelUndo(), 0);
    // The four passes left the last item checked. One undo must bring back the third pass's
    // result, so item 2 reads 3 and item 3 reads 1.
    EXPECT_EQ(harness::Ui::ActionState(kVisibilityItems[2]), 3);
    EXPECT_EQ(harness::Ui::ActionState(kVisibilityItems[3]), 1);
}

TEST_F(PanelMenu, SampleButtonsOnlyWhenTheLibraryIsInThePresets) {
    constexpr std::uint32_t kSampleButtons = 0x1468B;
    // Needs a presets folder without the library file at the start. No refresh is called between
    // the three queries, so the state has to follow the disk.
    EXPECT_EQ(harness::Ui::ActionState(kSampleButtons), 0);
    const auto folder = session->presetsFolder() / L"button library";
    std::filesystem::create_directories(folder);
    // The unnamed stream is destroyed at the end of this statement, so the file is written and
    // closed before the state is queried.
    std::ofstream(folder / L"ButtonLibrary.bvnl") << "library";
    EXPECT_EQ(harness::Ui::ActionState(kSampleButtons), 1);
    std::filesystem::remove(folder / L"ButtonLibrary.bvnl");
    EXPECT_EQ(harness::Ui::ActionState(kSampleButtons), 0);
}

TEST_F(PanelMenu, PanelOptionsChosenFromTheFlyOutSetsTheDetailLevel) {
    const auto detail = widget<IPanelDetailController>(kPanelWidget);
    ASSERT_TRUE(detail);
    const struct {
        std::int32_t radio;
        bool ok;
        std::int32_t level;
    } cases[] = {{3, true, 3}, {0, false, 3}, {1, true, 1}};
    // The cases depend on their order: radio 3 confirmed gives level 3, radio 0 left with Escape
    // must keep that 3, and radio 1 confirmed gives 1.
    for (const auto& c : cases) {
        harness::DialogScript script;
        script.Click(knobwell::kThumbnailSizeRadios[c.radio]);
        if (c.ok)
            script.OK();
        else
            script.Key(VK_ESCAPE);
        // Both the dialog's script and the menu's answer are queued before the menu opens, because
        // the OpenPanelMenu call below has to use both before it returns.
        script.QueueFor(PluginID(0x14601), knobwell::kPanelOptionsView);
        harness::Ui::AnswerMenu(kPanelOptions);
        EXPECT_EQ(harness::Ui::OpenPanelMenu(kButtonsPanel), kPanelOptions) << c.radio;
        EXPECT_EQ(detail->GetDetailLevel(), c.level) << c.radio;
    }
}

// The panel's fly-out is the menu its view names; the Actions pop-up button
// opens the Actions menu, which dismissed changes nothing.
TEST_F(PanelMenu, TheFlyOutAndTheActionsPopupOpenTheirMenus) {
    // Discards menus recorded earlier, so the list compared below holds just the fly-out.
    harness::Ui::TakeShownMenus();
    EXPECT_EQ(harness::Ui::OpenPanelMenu(kButtonsPanel), 0u);
    EXPECT_EQ(harness::Ui::TakeShownMenus(), std::vector<std::string>{kFlyOut});

    // The pop-up is enabled while a button is selected.
    select({kGo});
    const std::int32_t stepsBefore = LintelUndoCount();
    // Answer 0 stands for dismissing the menu. The later check for no pending answers shows that
    // the pop-up really used it up.
    harness::Ui::AnswerMenu(0);
    ASSERT_TRUE(ui.Click(kButtonsPanel, kActionsPopup));
    EXPECT_EQ(harness::Ui::TakeShownMenus(), std::vector<std::string>{"ButtonsActionsPopup"});
    EXPECT_EQ(TrellisPendingMenuAnswers(), 0);
    EXPECT_EQ(LintelUndoCount(), stepsBefore);
}

}  // namespace
