// State drags of the Buttons panel's state list: the handlers, the eye drag
// across rows and the drops on the delete-state button, which take nothing
// while another drop is being delivered.
#include "StateListFixture.h"
#include "lintel/inspect/ServicesControl.h"
#include "trellis/DragDropControl.h"
#include "trellis/IDataExchangeHandler.h"
#include "trellis/IDragDropController.h"
#include "trellis/IDragDropSource.h"
#include "trellis/IDragDropTarget.h"
#include "trellis/inspect/DragDropState.h"
#include "trellis/inspect/Widgets.h"

#include <gtest/gtest.h>

namespace {

using namespace knobwell_testing;

constexpr DragDrop::Flavor kStateFlavor = 0x2030, kEyeFlavor = 0x2032;
constexpr ClassID kStateHandlerClass{0x14630};

struct StateDrags : StateList {
    // The controller outlives the session: what a test dragged is let go.
    void TearDown() override {
        if (IDragDropController* drags = GetDragDropController()) drags->ClearDragContent();
        StateList::TearDown();
    }
    // The drag from an eye starts: the eye's source fills the controller.
    bool startEyeDrag(std::int32_t row) {
        IDragDropController* drags = GetDragDropController();
        const InterfacePtr<IDragDropSource> source(eye(row), IDragDropSource::kDefaultIID);
        if (!drags || !source) return false;
        drags->ClearDragContent();
        return source->AddDragContent(drags);
    }
    void enterEye(std::int32_t row) {
        const InterfacePtr<IDragDropTarget> target(eye(row), IDragDropTarget::kDefaultIID);
        ASSERT_TRUE(target);
        target->DoDragEnter(GetDragDropController());
    }
    // The middle of a row's eye in the panel's window, where the user's
    // mouse presses it; false when the eye is not on screen.
    bool eyeMiddle(std::int32_t row, TSPoint& middle) const {
        TSRect frame;
        if (!TrellisWidgetWindowFrame(eye(row).get(), &frame)) return false;
        middle = TSPoint{(frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2};
        return true;
    }
    // The button's rollover row chosen, its drag started: the controller
    // holds the state.
    bool startDraggingTheRolloverRow() {
        select({kGo});
        if (!ui.ClickRow(kButtonsPanel, shownList(), 1)) return false;
        harness::Ui::RunMessages();
        IDragDropController* drags = GetDragDropController();
        const InterfacePtr<IDragDropSource> source(ui.FindWidget(kButtonsPanel, shownList()),
                                                   IDragDropSource::kDefaultIID);
        if (!drags || !source || !deleteStateTarget()) return false;
        drags->ClearDragContent();
        return source->AddDragContent(drags);
    }
    InterfacePtr<IDragDropTarget> deleteStateTarget() const {
        return InterfacePtr<IDragDropTarget>(ui.FindWidget(kButtonsPanel, kDeleteState), IDragDropTarget::kDefaultIID);
    }
    bool enabledState(std::int32_t state) const {
        bool16 on = kFalse;
        const auto states = harness::QuerySelectionSuite<IButtonStateSuite>();
        return states->GetStateEnabled(state, &on) && on;
    }
};

TEST_F(StateDrags, TheStateFlavourIsNeverWrittenOut) {
    const InterfacePtr<IDataExchangeHandler> handler(CreateObject<IDataExchangeHandler>(kStateHandlerClass));
    ASSERT_TRUE(handler);
    EXPECT_EQ(handler->GetFlavor(), kStateFlavor);
    EXPECT_EQ(handler->Externalize(nullptr, kStateFlavor, nullptr), ErrorCode(1));
}

TEST_F(StateDrags, AnEyeDragFromClickToNormalSetsEveryStatePassedOnce) {
    select({kGo});
    const auto states = harness::QuerySelectionSuite<IButtonStateSuite>();
    ASSERT_EQ(states->AddState(2), kSuccess);  // the click state, enabled
    select({kGo});
    ASSERT_TRUE(enabledState(2));
    ASSERT_FALSE(enabledState(1));
    ASSERT_TRUE(startEyeDrag(2));
    const std::int32_t steps = LintelUndoCount();
    enterEye(2);
    EXPECT_FALSE(enabledState(2));
    EXPECT_EQ(LintelUndoCount(), steps + 1);
    enterEye(1);  // rollover was off already: it differs from the start flag
    EXPECT_FALSE(enabledState(1));
    EXPECT_EQ(LintelUndoCount(), steps + 1);
    // Over the normal row the range 2, 1, 0 is visited again: only the normal
    // state, still as the click state was, is set (the suite decides what a
    // required state makes of it).
    enterEye(0);
    EXPECT_FALSE(enabledState(2));
    EXPECT_FALSE(enabledState(1));
    EXPECT_EQ(LintelUndoCount(), steps + 2);
    // Coming back over the start row flips nothing again.
    enterEye(2);
    enterEye(1);
    EXPECT_FALSE(enabledState(2));
    EXPECT_EQ(LintelUndoCount(), steps + 2);
}

TEST_F(StateDrags, AnEyeDragTurnsOnTheOffStatesItPasses) {
    select({kGo});
    const auto states = harness::QuerySelectionSuite<IButtonStateSuite>();
    ASSERT_EQ(states->AddState(2), kSuccess);
    const bool16 off = kFalse;
    ASSERT_EQ(states->SetStateEnabled(2, 2, &off), kSuccess);
    select({kGo});
    ASSERT_TRUE(startEyeDrag(1));  // rollover is off: the drag turns states on
    enterEye(2);
    EXPECT_TRUE(enabledState(1));
    EXPECT_TRUE(enabledState(2));
    enterEye(1);
    EXPECT_TRUE(enabledState(1));
}

TEST_F(StateDrags, DroppingAStateOnTheBinDeletesTheChosenStatesWithoutAsking) {
    ASSERT_TRUE(startDraggingTheRolloverRow());
    IDragDropController* drags = GetDragDropController();
    const auto bin = deleteStateTarget();
    const DragDrop::Flavor offered[] = {kStateFlavor};
    EXPECT_TRUE(bin->CouldAcceptTypes(DataObjectIterator(offered, 1), nullptr, drags).Accepts());
    const DragDrop::Flavor eyes[] = {kEyeFlavor};
    EXPECT_FALSE(bin->CouldAcceptTypes(DataObjectIterator(eyes, 1), nullptr, drags).Accepts());
    const std::int32_t alerts = LintelAlertCount();
    EXPECT_EQ(bin->ProcessDragDropCommand(drags, DragDrop::Command::kDrop), kSuccess);
    EXPECT_EQ(LintelAlertCount(), alerts);
    EXPECT_FALSE(harness::QuerySelectionSuite<IButtonStateSuite>()->HasState(1));
    EXPECT_EQ(lastStepName(), "Delete States");
    // The normal state alone is chosen now: nothing to delete.
    ASSERT_TRUE(ui.ClickRow(kButtonsPanel, shownList(), 0));
    harness::Ui::RunMessages();
    EXPECT_FALSE(bin->CouldAcceptTypes(DataObjectIterator(offered, 1), nullptr, drags).Accepts());
}

// While a drop is being delivered the bin takes no states and Delete State is
// off; both come back when the delivery ends. A drop on the bin, delivered
// while busy, still deletes: its handler asks nothing more.
TEST_F(StateDrags, NoStateIsDeletedByTheBinOrTheButtonWhileADropIsDelivered) {
    ASSERT_TRUE(startDraggingTheRolloverRow());
    IDragDropController* drags = GetDragDropController();
    const auto bin = deleteStateTarget();
    const auto button = widget<IControlView>(kDeleteState);
    ASSERT_TRUE(button);
    const DragDrop::Flavor offered[] = {kStateFlavor};
    const auto binTakes = [&] {
        return bin->CouldAcceptTypes(DataObjectIterator(offered, 1), nullptr, drags).Accepts() != kFalse;
    };
    ASSERT_TRUE(binTakes());
    ASSERT_TRUE(button->IsEnabled());
    TrellisSetDragDropBusy(1);
    EXPECT_FALSE(binTakes());
    EXPECT_FALSE(button->IsEnabled());
    TrellisSetDragDropBusy(0);
    EXPECT_TRUE(binTakes());
    EXPECT_TRUE(button->IsEnabled());

    // The user drags the chosen row onto the bin.
    TSRect row, target;
    ASSERT_TRUE(TrellisWidgetWindowFrame(rows()->GetWidget(1), &row));
    ASSERT_TRUE(TrellisWidgetWindowFrame(bin.get(), &target));
    ui.Drag(kButtonsPanel, {row.right - 8, (row.top + row.bottom) / 2},
            {(target.left + target.right) / 2, (target.top + target.bottom) / 2});
    harness::Ui::RunMessages();
    EXPECT_FALSE(states()->HasState(1));
    EXPECT_FALSE(GetDragDropController()->IsDragInProgress());
}

// Through the mouse: a press held still on an eye turns it over there and
// then; a press that moves drags across the eyes, the pressed one included,
// and is not also taken for a click.
TEST_F(StateDrags, AnEyePressedStillTurnsOverAndAnEyePressedAndMovedStartsTheEyeDrag) {
    select({kGo});
    ASSERT_EQ(states()->AddState(2), kSuccess);  // the click state, enabled
    select({kGo});
    TSPoint rollover, click;
    ASSERT_TRUE(eyeMiddle(1, rollover) && eyeMiddle(2, click));
    ASSERT_FALSE(enabledState(1));
    const std::int32_t steps = LintelUndoCount();
    ui.ClickAt(kButtonsPanel, rollover.x, rollover.y);
    EXPECT_TRUE(enabledState(1));
    EXPECT_EQ(LintelUndoCount(), steps + 1);
    EXPECT_EQ(eyeIcon(1), 1513u);
    // Both on: a drag from the click eye to the rollover eye turns both off,
    // once each.
    ui.Drag(kButtonsPanel, click, rollover);
    harness::Ui::RunMessages();
    EXPECT_FALSE(enabledState(2));
    EXPECT_FALSE(enabledState(1));
    EXPECT_TRUE(enabledState(0));
    EXPECT_EQ(LintelUndoCount(), steps + 3);
    EXPECT_EQ(eyeIcon(1), 1515u);
    EXPECT_EQ(eyeIcon(2), 1515u);
    // Held still again, the click eye turns back on alone.
    ui.ClickAt(kButtonsPanel, click.x, click.y);
    EXPECT_TRUE(enabledState(2));
    EXPECT_FALSE(enabledState(1));
    EXPECT_EQ(LintelUndoCount(), steps + 4);
}

}  // namespace
