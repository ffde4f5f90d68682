// Drags inside the host, driven by posted mouse messages on a real panel
// window: a list box that drags its selected rows, drops before rows and after
// the last, outside every target and cancelled with Escape; a list box of row
// views dragged by its rows; the session's drops busy while one is delivered.
#include "ViewSampleContract.h"
#include "harness/HostSession.h"
#include "harness/Ui.h"
#include "lintel/InterfacePtr.h"
#include "support/TestDepth.h"
#include "trellis/DragDropControl.h"
#include "trellis/IDragDropManagerState.h"
#include "trellis/IListControlData.h"
#include "trellis/inspect/DragDropState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

namespace vs = view_sample;
using harness::HostSession;
using Counts = vs::IDropLog::Counts;

// Where the list box lies in the panel window, and its rows' height.
constexpr double kListLeft = 10, kListTop = 10, kListBottom = 130, kRowHeight = 18;
constexpr int kRows = 5;

TSPoint rowMiddle(int row) { return {kListLeft + 40, kListTop + kRowHeight * row + kRowHeight / 2}; }

class RowsPanel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(ui.ShowPanel(vs::kRowsPanel), nullptr);
        const InterfacePtr<IListControlDataOf<TSString>> list(list_().get(), IListControlData::kDefaultIID);
        ASSERT_TRUE(list);
        for (const wchar_t* text : {L"a", L"b", L"c", L"d", L"e"}) list->Add(TSString(text));
        ASSERT_TRUE(RegisterDataExchangeClass(vs::kRowsHandlerClass));
    }
    void TearDown() override {
        EXPECT_FALSE(GetDragDropController()->IsDragInProgress());
        ui.HidePanel(vs::kRowsPanel);
        EXPECT_EQ(session.Stop(), "");
    }
    InterfacePtr<ITSUnknown> list_() const { return ui.FindWidget(vs::kRowsPanel, vs::kDragList); }
    Counts log() const {
        const InterfacePtr<vs::IDropLog> drops(list_().get(), vs::IDropLog::kDefaultIID);
        return drops ? drops->Get() : Counts{};
    }
    std::int32_t rowCount() const {
        const InterfacePtr<IListControlData> list(list_().get(), IListControlData::kDefaultIID);
        return list ? list->Length() : -1;
    }

    HostSession session{{HostSession::plugin(L"ViewSample.dll")}};
    harness::Ui ui;
};

TEST_F(RowsPanel, ADropLandsBeforeTheNearestRowBoundaryOrAfterTheLastRow) {
    struct Case {
        double y;
        std::int32_t before;
    };
    const Case cases[] = {
        {kListTop + 2, 0},                       // the top half of row 0
        {kListTop + kRowHeight * 2 - 4, 2},      // the bottom half of row 1
        {kListTop + kRowHeight * 2 + 4, 2},      // the top half of row 2
        {kListTop + kRowHeight * 4 + 12, -2},    // the bottom half of the last row
        {kListBottom - 4, -2},                   // below every row
    };
    int drops = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(ui.SelectRows(vs::kRowsPanel, vs::kDragList, {1, 3}));
        ui.Drag(vs::kRowsPanel, rowMiddle(1), {kListLeft + 60, c.y});
        const Counts after = log();
        EXPECT_EQ(after.drops, ++drops) << c.y;
        EXPECT_EQ(after.dropRow, c.before) << c.y;
        EXPECT_TRUE(after.taken) << "the target took the dragged data at " << c.y;
        EXPECT_EQ(harness::Ui::SelectedRows(list_().get()), (std::vector<std::int32_t>{1, 3})) << c.y;
    }
    EXPECT_EQ(log().cancels, 0);
}

TEST_F(RowsPanel, ADropOutsideEveryTargetOrEscapeCancelsAndLeavesTheTarget) {
    ASSERT_TRUE(ui.SelectRows(vs::kRowsPanel, vs::kDragList, {0, 2}));
    ui.Drag(vs::kRowsPanel, rowMiddle(2), {kListLeft + 40, 170});
    Counts after = log();
    EXPECT_EQ(after.drops, 0);
    EXPECT_EQ(after.cancels, 1);
    EXPECT_EQ(after.enters, after.leaves);
    EXPECT_GE(after.enters, 1) << "the drag began over its own list";

    ui.Drag(vs::kRowsPanel, rowMiddle(0), rowMiddle(4), 0, true);
    after = log();
    EXPECT_EQ(after.drops, 0);
    EXPECT_EQ(after.cancels, 2);
    EXPECT_EQ(after.enters, after.leaves);
    EXPECT_EQ(harness::Ui::SelectedRows(list_().get()), (std::vector<std::int32_t>{0, 2}));
}

// A release lost on the way (the next move has the button up) ends the drag
// there instead of leaving it waiting for one.
TEST_F(RowsPanel, AMoveWithTheButtonUpEndsTheDragWhereItIs) {
    ASSERT_TRUE(ui.SelectRows(vs::kRowsPanel, vs::kDragList, {2}));
    HWND window = ui.ShowPanel(vs::kRowsPanel);
    const auto at = [](const TSPoint& point) { return MAKELPARAM(int(point.x), int(point.y)); };
    PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at(rowMiddle(2)));
    PostMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, at(rowMiddle(4)));
    PostMessageW(window, WM_MOUSEMOVE, 0, at({kListLeft + 40, kListTop + 2}));
    harness::Ui::RunMessages();
    EXPECT_EQ(log().drops, 1);
    EXPECT_EQ(log().dropRow, 0);
    EXPECT_FALSE(GetDragDropController()->IsDragInProgress());
}

// Counts what the session's subject tells of the drops' busy state.
class BusyChanges final : public IObserver {
public:
    BusyChanges() { ObserveDragDropManagerBusy(this, true); }
    ~BusyChanges() { ObserveDragDropManagerBusy(this, false); }
    ITSUnknown* QueryInterface(TSIID) override { return nullptr; }
    void AddRef() override {}
    void Release() override {}
    void Update(MessageID change, ISubject*, TSIID protocol, void*) override {
        if (change == kDragDropBusyChangedMessage && protocol == IDragDropManagerState::kDefaultIID)
            seen.push_back(IsDragDropManagerBusy());
    }
    std::vector<bool> seen;  // busy or not, as each change was told
};

// Busy from the release until the drop is delivered, not while hovering or
// after a cancel; a test may hold it busy.
TEST_F(RowsPanel, TheSessionsDropsAreBusyWhileADropIsDelivered) {
    const InterfacePtr<IDragDropManagerState> state(GetExecutionContextSession(), IDragDropManagerState::kDefaultIID);
    ASSERT_TRUE(state);
    EXPECT_FALSE(state->IsBusy());
    BusyChanges changes;
    ASSERT_TRUE(ui.SelectRows(vs::kRowsPanel, vs::kDragList, {1}));
    ui.Drag(vs::kRowsPanel, rowMiddle(1), rowMiddle(4));
    EXPECT_EQ(log().drops, 1);
    EXPECT_TRUE(log().busyAtDrop);
    EXPECT_FALSE(state->IsBusy());
    EXPECT_EQ(changes.seen, (std::vector<bool>{true, false}));

    ui.Drag(vs::kRowsPanel, rowMiddle(1), {kListLeft + 40, 170});
    EXPECT_EQ(log().cancels, 1);
    EXPECT_EQ(changes.seen.size(), 2u) << "a cancelled drag delivers nothing";

    TrellisSetDragDropBusy(1);
    EXPECT_TRUE(state->IsBusy());
    TrellisSetDragDropBusy(1);
    TrellisSetDragDropBusy(0);
    EXPECT_FALSE(state->IsBusy());
    EXPECT_EQ(changes.seen, (std::vector<bool>{true, false, true, false}));
}

TEST_F(RowsPanel, APressThatDoesNotMoveBeyondThreePixelsIsAClick) {
    ASSERT_TRUE(ui.SelectRows(vs::kRowsPanel, vs::kDragList, {1, 3}));
    const TSPoint at = rowMiddle(3);
    ui.Drag(vs::kRowsPanel, at, {at.x + 3, at.y - 3});
    EXPECT_EQ(log(), Counts{});
    EXPECT_EQ(harness::Ui::SelectedRows(list_().get()), (std::vector<std::int32_t>{3}));

    // Unselected rows and modified presses select; a press on nothing clears.
    ui.Drag(vs::kRowsPanel, rowMiddle(0), rowMiddle(2), kControlModifier);
    EXPECT_EQ(log().drops, 0);
    EXPECT_EQ(harness::Ui::SelectedRows(list_().get()), (std::vector<std::int32_t>{0, 3}));
}

// Row views take the presses on their list box's rows: a press on one drags
// the list's selected rows as a press on the list itself does.
TEST_F(RowsPanel, ARowViewDragsItsListsSelectedRows) {
    const InterfacePtr<ITSUnknown> rowViews = ui.FindWidget(vs::kRowsPanel, vs::kRowViewList);
    const InterfacePtr<IListControlDataOf<TSString>> rows(rowViews.get(), IListControlData::kDefaultIID);
    ASSERT_TRUE(rows);
    for (const wchar_t* text : {L"up", L"down"}) rows->Add(TSString(text));
    const auto selected = [&] { return harness::Ui::SelectedRows(rowViews.get()); };
    const auto sourceLog = [&] {
        const InterfacePtr<vs::IDropLog> drops(rowViews.get(), vs::IDropLog::kDefaultIID);
        return drops ? drops->Get() : Counts{};
    };
    const TSPoint first{160, 19}, second{160, 37};
    const TSPoint beforeRow2{kListLeft + 40, kListTop + kRowHeight * 2 + 4};

    // A row not selected is selected by the press and dragged.
    ui.Drag(vs::kRowsPanel, second, beforeRow2);
    EXPECT_EQ(log().drops, 1);
    EXPECT_EQ(log().dropRow, 2);
    EXPECT_TRUE(log().taken);
    EXPECT_EQ(selected(), std::vector<std::int32_t>{1});

    // Control adds a row without dragging; a press on a selected row then
    // drags the whole selection and keeps it.
    ui.Drag(vs::kRowsPanel, first, beforeRow2, kControlModifier);
    EXPECT_EQ(log().drops, 1);
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{0, 1}));
    ui.Drag(vs::kRowsPanel, first, {kListLeft + 40, kListTop + 2});
    EXPECT_EQ(log().drops, 2);
    EXPECT_EQ(log().dropRow, 0);
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{0, 1}));

    // Dropped on no target, the drag is cancelled at its source.
    ui.Drag(vs::kRowsPanel, second, {160, 120});
    EXPECT_EQ(sourceLog().cancels, 1);
    EXPECT_EQ(log().drops, 2);

    // A press on a selected row that does not move off is a click on it.
    ui.Drag(vs::kRowsPanel, second, {second.x + 2, second.y + 2});
    EXPECT_EQ(selected(), std::vector<std::int32_t>{1});
    EXPECT_EQ(log().drops, 2);
}

TEST_F(RowsPanel, RandomDragsKeepTheRowsAndAConsistentSelection) {
    std::mt19937 random(102);
    std::uniform_int_distribution<int> row(0, kRows - 1), coordinate(0, 199);
    int drags = 0;
    const int kDrags = testing_support::testDepth(60, 600);
    for (int i = 0; i < kDrags; ++i) {
        const int first = row(random), second = row(random);
        const bool escape = random() % 4 == 0;
        const TSPoint from = rowMiddle(first);
        TSPoint to{};
        double reach = 0;  // the farthest the mouse gets from the press, on one axis
        do {
            to = {static_cast<double>(coordinate(random)), static_cast<double>(coordinate(random))};
            const double share = escape ? 0.5 : 1;
            reach = std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) * share;
        } while (reach > 2 && reach < 5);  // no doubt whether it is a drag
        if (reach >= 5) ++drags;
        ASSERT_TRUE(ui.SelectRows(vs::kRowsPanel, vs::kDragList, {first}));
        if (second != first) ui.ClickRow(vs::kRowsPanel, vs::kDragList, second, kControlModifier);
        ui.Drag(vs::kRowsPanel, from, to, 0, escape);
        EXPECT_EQ(rowCount(), kRows);
        for (const std::int32_t at : harness::Ui::SelectedRows(list_().get()))
            EXPECT_TRUE(at >= 0 && at < kRows) << at;
        const Counts after = log();
        EXPECT_EQ(after.enters, after.leaves + after.drops) << "after drag " << i;
        EXPECT_EQ(after.drops + after.cancels, drags) << "after drag " << i;
        EXPECT_FALSE(GetDragDropController()->IsDragInProgress());
    }
}

}  // namespace
