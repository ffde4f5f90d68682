// The enable check boxes of an actions list's rows turn the actions selected
// in the list on and off: a selected action row its action, the selected root
// every action under it. The delete-action button deletes the selected row's
// action.
#include "BehaviorNodeID.h"
#include "EventListData.h"
#include "KnobwellSampleContract.h"
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Selection.h"
#include "harness/Ui.h"
#include "lintel/IBehaviorSuite.h"
#include "lintel/IDataBase.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/CommandsControl.h"
#include "lintel/inspect/ServicesControl.h"
#include "trellis/IControlData.h"
#include "trellis/IListControllers.h"
#include "trellis/IPanelControlData.h"
#include "trellis/ITreeView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace ks = knobwell_sample;
using harness::HostSession;
using knobwell::BehaviorNodeID;

constexpr std::int32_t kClick = 87555;
// "Go" has three actions on click, the second one off; "Stop" none.
constexpr const char* kDocument = R"({"hostdoc": 1, "name": "Actions", "pages": [
  {"uid": 10, "bounds": [0, 0, 300, 400], "items": [
    {"uid": 20, "button": "Go", "box": [0, 0, 60, 20], "events": {"click": [
      {"kind": "first", "enabled": true}, {"kind": "next", "enabled": false},
      {"kind": "url", "enabled": true, "url": "https://example.org/"}]}},
    {"uid": 21, "button": "Stop", "box": [0, 0, 60, 20], "matrix": [1, 0, 0, 1, 0, 40]}
  ]}]})";
constexpr std::uint32_t kGo = 20;

class ActionsList : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "actions.json", document, error)) << error;
        ASSERT_TRUE(harness::DocumentBuilder::Select(document, {kGo}));
        ASSERT_NE(ui.ShowPanel(ks::kActionsPanel), nullptr);
        const InterfacePtr<IListControlDataOf<knobwell::EventListRow>> events(widget(ks::kEventList),
                                                                              IListControlData::kDefaultIID);
        ASSERT_TRUE(events);
        events->Add({TSString(L"On Click"), kClick});
        InterfacePtr<IDropDownListController>(widget(ks::kEventList), IDropDownListController::kDefaultIID)
            ->Select(0);
        const InterfacePtr<IPanelControlData> rows(widget(ks::kActionsTree), IPanelControlData::kDefaultIID);
        ASSERT_TRUE(rows);
        ASSERT_EQ(rows->Length(), ks::kActionRows);
        for (std::int32_t row = 0; row < ks::kActionRows; ++row) {
            const InterfacePtr<INodeIDData> node(rows->GetWidget(row), INodeIDData::kDefaultIID);
            ASSERT_TRUE(node);
            node->Set(NodeID::Make<BehaviorNodeID>(BehaviorNodeID::kAction, row));
        }
        harness::Ui::RunMessages();
    }
    void TearDown() override {
        ui.HidePanel(ks::kActionsPanel);
        harness::DocumentBuilder::Close(document);
        EXPECT_EQ(session.Stop(), "");
    }

    InterfacePtr<ITSUnknown> widget(WidgetID id) const { return ui.FindWidget(ks::kActionsPanel, id); }
    InterfacePtr<ITreeViewController> tree() const {
        return InterfacePtr<ITreeViewController>(widget(ks::kActionsTree), ITreeViewController::kDefaultIID);
    }
    // Whether each action of the click event is on.
    std::vector<bool> enabledActions() const {
        std::vector<bool> on;
        const auto suite = harness::QuerySelectionSuite<IBehaviorSuite>();
        for (std::int32_t i = 0; suite && i < suite->CountBehaviors(kClick); ++i) {
            const InterfacePtr<IBehaviorData> action(
                static_cast<IBehaviorData*>(document.database->Instantiate(suite->GetNthBehavior(kClick, i),
                                                                           IBehaviorData::kDefaultIID)));
            on.push_back(action && action->IsEnabled());
        }
        return on;
    }
    // The first row's check box, turned on or off as a click does.
    void clickEnableBox() {
        ASSERT_TRUE(ui.Click(ks::kActionsPanel, ks::kEnableBox));
        harness::Ui::RunMessages();
    }
    void clickRow(int row) {
        const double rowTop = 40 + 20.0 * row;
        ui.ClickAt(ks::kActionsPanel, 10 + 100, rowTop + 10);
        harness::Ui::RunMessages();
    }

    HostSession session{{HostSession::plugin(L"Knobwell.dll"), HostSession::plugin(L"KnobwellSample.dll")}};
    harness::BuiltDocument document;
    harness::Ui ui;
};

TEST_F(ActionsList, AClickOnARowSelectsItsNode) {
    clickRow(2);
    ASSERT_EQ(tree()->CountSelectedItems(), 1);
    const NodeID selected = tree()->GetNthSelectedItem(0);
    ASSERT_TRUE(selected.As<BehaviorNodeID>());
    EXPECT_EQ(selected.As<BehaviorNodeID>()->GetIndex(), 2);
    EXPECT_FALSE(tree()->GetNthSelectedItem(1).IsValid());
}

TEST_F(ActionsList, TheBoxTurnsTheSelectedActionRowsActionAlone) {
    ASSERT_EQ(enabledActions(), (std::vector<bool>{true, false, true}));
    clickRow(1);
    clickEnableBox();  // on
    EXPECT_EQ(enabledActions(), (std::vector<bool>{true, true, true}));
    clickRow(2);
    clickEnableBox();  // off
    EXPECT_EQ(enabledActions(), (std::vector<bool>{true, true, false}));
}

TEST_F(ActionsList, TheBoxTurnsEveryActionUnderTheSelectedRow) {
    tree()->Select(NodeID::Make<BehaviorNodeID>(BehaviorNodeID::kRoot, 0));
    clickEnableBox();  // on
    EXPECT_EQ(enabledActions(), (std::vector<bool>{true, true, true}));
    clickEnableBox();  // off
    EXPECT_EQ(enabledActions(), (std::vector<bool>{false, false, false}));
}

TEST_F(ActionsList, WithoutASelectedButtonOrRowTheBoxChangesNothing) {
    clickEnableBox();  // nothing selected in the list
    EXPECT_EQ(enabledActions(), (std::vector<bool>{true, false, true}));
    clickRow(1);
    ASSERT_TRUE(harness::DocumentBuilder::Select(document, {}));
    harness::Ui::RunMessages();
    clickEnableBox();
    ASSERT_TRUE(harness::DocumentBuilder::Select(document, {kGo}));
    EXPECT_EQ(enabledActions(), (std::vector<bool>{true, false, true}));
}

// The kinds of the click event's actions, in order.
std::vector<std::uint32_t> clickKinds(const harness::BuiltDocument& document) {
    std::vector<std::uint32_t> kinds;
    const auto suite = harness::QuerySelectionSuite<IBehaviorSuite>();
    for (std::int32_t i = 0; suite && i < suite->CountBehaviors(kClick); ++i) {
        const InterfacePtr<IBehaviorData> action(static_cast<IBehaviorData*>(
            document.database->Instantiate(suite->GetNthBehavior(kClick, i), IBehaviorData::kDefaultIID)));
        kinds.push_back(action ? action->GetKind().Get() : 0);
    }
    return kinds;
}
constexpr std::uint32_t kFirstPage = 0x15601, kNextPage = 0x15603, kURL = 0x15605;

TEST_F(ActionsList, TheDeleteButtonIsEnabledWhileAnActionRowOfAButtonIsSelected) {
    const auto deletable = [&] { return harness::Ui::IsEnabled(widget(ks::kDeleteAction).get()); };
    EXPECT_FALSE(deletable()) << "no row selected";
    clickRow(1);
    EXPECT_TRUE(deletable());
    tree()->Select(NodeID::Make<BehaviorNodeID>(BehaviorNodeID::kRoot, 0));
    EXPECT_FALSE(deletable()) << "the root is no action";
    tree()->Select(NodeID::Make<BehaviorNodeID>(BehaviorNodeID::kEmpty, 0));
    EXPECT_FALSE(deletable()) << "\"[No Actions Added]\"";
    clickRow(0);
    EXPECT_TRUE(deletable());
    ASSERT_TRUE(harness::DocumentBuilder::Select(document, {}));
    harness::Ui::RunMessages();
    EXPECT_FALSE(deletable()) << "no button";
}

TEST_F(ActionsList, DeletingTheSelectedActionAsksFirstUnlessAltIsHeld) {
    const struct {
        bool alt;
        std::int16_t answer;  // 0: no alert expected
        std::vector<std::uint32_t> left;
    } cases[] = {
        {false, 2, {kFirstPage, kNextPage, kURL}},  // cancelled
        {true, 0, {kFirstPage, kURL}},              // Alt deletes without asking
    };
    for (const auto& c : cases) {
        clickRow(1);
        const std::int32_t alertsBefore = LintelAlertCount();
        harness::Ui::HoldAlt(c.alt);
        if (c.answer) LintelQueueAlertAnswer(c.answer, 0);
        ASSERT_TRUE(ui.Click(ks::kActionsPanel, ks::kDeleteAction));
        harness::Ui::RunMessages();
        harness::Ui::HoldAlt(false);
        EXPECT_EQ(LintelAlertCount() - alertsBefore, c.answer ? 1 : 0) << c.alt;
        EXPECT_EQ(clickKinds(document), c.left) << c.alt;
    }
    LintelAlertRecord alert{};
    ASSERT_TRUE(LintelAlertAt(LintelAlertCount() - 1, &alert));
    EXPECT_EQ(std::string(alert.message), "Delete selected action?");
    // Confirmed: the action now in the row's place goes, as one undoable step.
    clickRow(1);
    LintelQueueAlertAnswer(1, 0);
    ASSERT_TRUE(ui.Click(ks::kActionsPanel, ks::kDeleteAction));
    harness::Ui::RunMessages();
    EXPECT_EQ(clickKinds(document), (std::vector<std::uint32_t>{kFirstPage}));
    ASSERT_NE(LintelUndo(), 0);
    ASSERT_TRUE(harness::DocumentBuilder::Select(document, {kGo}));
    EXPECT_EQ(clickKinds(document), (std::vector<std::uint32_t>{kFirstPage, kURL}));
}

// Dragging a row reorders the chosen event's actions once the drag is over.
TEST_F(ActionsList, ARowDraggedBelowAnotherMovesItsActionThere) {
    const auto rowPoint = [](int row, double within) { return TSPoint{10 + 100, 40 + 20.0 * row + within}; };
    const struct {
        int from;
        TSPoint to;
        std::vector<std::uint32_t> order;
    } cases[] = {
        {0, rowPoint(2, 15), {kNextPage, kURL, kFirstPage}},  // below the last row: to the end
        {2, rowPoint(0, 3), {kFirstPage, kNextPage, kURL}},   // above the first: to the start
        {1, rowPoint(1, 4), {kFirstPage, kNextPage, kURL}},   // above its own row: stays
    };
    for (const auto& c : cases) {
        ui.Drag(ks::kActionsPanel, rowPoint(c.from, 10), c.to);
        harness::Ui::RunMessages();
        EXPECT_EQ(clickKinds(document), c.order) << c.from;
    }
    // A click without dragging moves nothing.
    clickRow(0);
    EXPECT_EQ(clickKinds(document), (std::vector<std::uint32_t>{kFirstPage, kNextPage, kURL}));
}

}  // namespace
