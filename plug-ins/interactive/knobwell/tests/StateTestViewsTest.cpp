// The state widgets no panel of Knobwell's places, on the test plug-in's
// view beside the Buttons panel: the toggle that shows and hides the state
// list's section, and a button that duplicates the chosen states when a
// state row is dropped on it.
#include "KnobwellSampleContract.h"
#include "StateListFixture.h"
#include "lintel/inspect/ServicesControl.h"
#include "trellis/DragDropControl.h"
#include "trellis/IDragDropController.h"
#include "trellis/IDragDropSource.h"
#include "trellis/IDragDropTarget.h"
#include "trellis/IPanelDetailController.h"
#include "trellis/IWidgetParent.h"

#include <gtest/gtest.h>

namespace {

using namespace knobwell_testing;
namespace ks = knobwell_sample;

// Drives the widgets of a second panel against the state list in the Buttons panel. The toggle is
// clicked and judged by which of section and separator is visible. For a drop, rows are chosen in
// the Buttons panel, the list's drag source fills the drag controller, and that controller is
// handed to the duplicate button's drop target. The rows must be chosen before the controller is
// filled, and messages are run after a click or drop before its results are read.
constexpr DragDrop::Flavor kStateFlavor = 0x2030, kEyeFlavor = 0x2032;
// The icon tells what the next press will do, not what is showing: 260 while the section is
// visible, 259 while it is hidden.
constexpr std::uint32_t kShowIcon = 259, kHideIcon = 260;

struct StateTestViews : StateList {
    std::vector<const wchar_t*> morePlugIns() const override { return {L"KnobwellSample.dll"}; }
    void SetUp() override {
        StateList::SetUp();
        // A fatal failure here keeps the test body from running, but TearDown still runs.
        ASSERT_NE(ui.ShowPanel(ks::kStateToolsPanel), nullptr);
        harness::Ui::RunMessages();
    }
    void TearDown() override {
        // Cleared first, so that no drag content of this test is left for a later one.
        if (IDragDropController* drags = GetDragDropController()) drags->ClearDragContent();
        ui.HidePanel(ks::kStateToolsPanel);
        StateList::TearDown();
    }
    InterfacePtr<ITSUnknown> tool(WidgetID id) const { return ui.FindWidget(ks::kStateToolsPanel, id); }
    bool toolShown(WidgetID id) const { return harness::Ui::IsVisible(tool(id).get()); }
    std::uint32_t toggleIcon() const {
        const InterfacePtr<IControlView> view(tool(ks::kStatesToggle), IControlView::kDefaultIID);
        const auto* icon = dynamic_cast<WIconSuiteButtonView*>(view.get());
        // A missing view or one of another class gives 0, which equals neither icon, so the
        // comparison fails instead of the test crashing.
        return icon ? icon->GetIconResourceID() : 0;
    }
    InterfacePtr<IPanelDetailController> details() const {
        const InterfacePtr<IWidgetParent> parent(tool(ks::kStatesToggle), IWidgetParent::kDefaultIID);
        return InterfacePtr<IPanelDetailController>(
            parent ? static_cast<IPanelDetailController*>(parent->QueryParentFor(IPanelDetailController::kDefaultIID))
                   : nullptr);
    }
    // The chosen rows of the Buttons panel's list, dragged: the list's source
    // fills the controller.
    bool dragChosenRows() {
        IDragDropController* drags = GetDragDropController();
        const InterfacePtr<IDragDropSource> source(ui.FindWidget(kButtonsPanel, shownList()),
                                                   IDragDropSource::kDefaultIID);
        if (!drags || !source) return false;
        // Emptied before filling, because a test may drag twice and the second drag must not carry
        // the first one's content.
        drags->ClearDragContent();
        return source->AddDragContent(drags);
    }
};

TEST_F(StateTestViews, TheToggleHidesAndShowsTheStateSectionAndTheSeparatorInItsStead) {
    const auto panel = details();
    ASSERT_TRUE(panel);
    // A known level is set before the presses, so the check after each one would notice a toggle
    // that left the panel at another level.
    panel->ShowDetailLevel(2);
    // Attached while the section shows: the toggle offers to hide it.
    EXPECT_EQ(toggleIcon(), kHideIcon);
    ASSERT_TRUE(toolShown(ks::kStateSection));
    ASSERT_FALSE(toolShown(ks::kStateSeparator));
    const struct {
        bool section, separator;
        std::uint32_t icon;
    } presses[] = {{false, true, kShowIcon}, {true, false, kHideIcon}, {false, true, kShowIcon}};
    // The presses build on each other, starting from a visible section: hide, show, hide again.
    // Their order in the table matters.
    for (const auto& expected : presses) {
        ASSERT_TRUE(ui.Click(ks::kStateToolsPanel, ks::kStatesToggle));
        harness::Ui::RunMessages();
        EXPECT_EQ(toolShown(ks::kStateSection), expected.section);
        EXPECT_EQ(toolShown(ks::kStateSeparator), expected.separator);
        EXPECT_EQ(toggleIcon(), expected.icon);
        // The panel shows its level again as it was.
        EXPECT_EQ(panel->GetDetailLevel(), 2);
    }
}

TEST_F(StateTestViews, AStateDroppedOnTheDuplicateButtonAddsAStatePerChosenStateUntilAllThreeAreThere) {
    select({kGo});  // normal and an off rollover
    ASSERT_TRUE(ui.ClickRow(kButtonsPanel, shownList(), 1));
    harness::Ui::RunMessages();
    IDragDropController* drags = GetDragDropController();
    const InterfacePtr<IDragDropTarget> duplicate(tool(ks::kDuplicateState), IDragDropTarget::kDefaultIID);
    ASSERT_TRUE(drags && duplicate);
    ASSERT_TRUE(dragChosenRows());
    const DragDrop::Flavor offered[] = {kStateFlavor}, eyes[] = {kEyeFlavor};
    // Both questions are asked with the same drag content, so only the offered flavor can make the
    // answers differ.
    EXPECT_TRUE(duplicate->CouldAcceptTypes(DataObjectIterator(offered, 1), nullptr, drags).Accepts());
    EXPECT_FALSE(duplicate->CouldAcceptTypes(DataObjectIterator(eyes, 1), nullptr, drags).Accepts());
    const std::int32_t alerts = LintelAlertCount();
    EXPECT_EQ(duplicate->ProcessDragDropCommand(drags, DragDrop::Command::kDrop), kSuccess);
    harness::Ui::RunMessages();
    EXPECT_EQ(LintelAlertCount(), alerts);
    EXPECT_TRUE(states()->HasState(2));
    EXPECT_EQ(states()->GetActiveState(), 2);
    // The step has the same name as one made by adding a state, although the drop duplicates.
    EXPECT_EQ(lastStepName(), "New State");
    EXPECT_EQ(rowCount(), 3);
    // No state is left to add: the button takes no state drop.
    ASSERT_TRUE(dragChosenRows());
    // This flavor was accepted above while slot 2 was free. With slots 0 to 2 filled it is
    // refused, so the answer depends on the button's states as well as the flavor.
    EXPECT_FALSE(duplicate->CouldAcceptTypes(DataObjectIterator(offered, 1), nullptr, drags).Accepts());
}

TEST_F(StateTestViews, ADropOnTheDuplicateButtonOfTwoChosenStatesAddsOnlyTheOneStateLeft) {
    select({kStop});  // the normal state alone
    // Fills slot 1 directly, which leaves slot 2 as the only free one for the two states dropped
    // below.
    ASSERT_EQ(states()->AddState(1), kSuccess);
    select({kStop});
    ASSERT_TRUE(ui.SelectRows(kButtonsPanel, shownList(), {0, 1}));
    harness::Ui::RunMessages();
    IDragDropController* drags = GetDragDropController();
    const InterfacePtr<IDragDropTarget> duplicate(tool(ks::kDuplicateState), IDragDropTarget::kDefaultIID);
    ASSERT_TRUE(drags && duplicate);
    ASSERT_TRUE(dragChosenRows());
    EXPECT_EQ(duplicate->ProcessDragDropCommand(drags, DragDrop::Command::kDrop), kSuccess);
    harness::Ui::RunMessages();
    // This check proves the addition; the row count below cannot, since the list has three rows
    // for a button whichever states exist.
    EXPECT_TRUE(states()->HasState(2));
    EXPECT_EQ(rowCount(), 3);
}

}  // namespace
