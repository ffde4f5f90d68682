// The actions list shows the chosen event's actions of the selected button,
// one row each, or the empty row. The enable check boxes of its rows turn the
// actions selected in the list on and off: a selected action row its action,
// the selected root every action under it. The delete-action button deletes
// the selected row's action.
#include "BehaviorNodeID.h"
#include "EventListData.h"
#include "KnobwellSampleContract.h"
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Selection.h"
#include "harness/Ui.h"
#include "lintel/CommandData.h"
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
// Looked up within one row's panel, as the rows share this ID.
constexpr WidgetID kRowText = 0x1590A;
// "Go" has three actions on click, the second one off; "Stop" none.
constexpr const char* kDocument = R"({"hostdoc": 1, "name": "Actions", "pages": [
  {"uid": 10, "bounds": [0, 0, 300, 400], "items": [
    {"uid": 20, "button": "Go", "box": [0, 0, 60, 20], "events": {"click": [
      {"kind": "first", "enabled": true}, {"kind": "next", "enabled": false},
      {"kind": "url", "enabled": true, "url": "https://example.org/"}]}},
    {"uid": 21, "button": "Stop", "box": [0, 0, 60, 20], "matrix": [1, 0, 0, 1, 0, 40]},
    {"uid": 22, "button": "Both", "box": [0, 0, 60, 20], "matrix": [1, 0, 0, 1, 0, 80],
     "events": {"out": [{"kind": "first"}], "over": [{"kind": "showHide"}]}},
    {"uid": 23, "rect": [0, 0, 50, 50], "matrix": [1, 0, 0, 1, 100, 100]}
  ]}]})";
// These repeat the uids in the document text above and must change with them.
constexpr std::uint32_t kGo = 20, kStop = 21, kBoth = 22, kPlain = 23;
// Nothing in the document acts on kDown, so choosing it gives the empty row; kOver is one of the
// two events of "Both".
constexpr std::int32_t kDown = 87554, kOver = 87556;

// Each test starts with "Go" selected, its click event chosen, its three actions listed and no row
// selected. The click helpers rely on fixed panel positions, so a change to the panel's layout
// must be followed there.
class ActionsList : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "actions.json", document, error)) << error;
        ASSERT_TRUE(harness::DocumentBuilder::Select(document, {kGo}));
        ASSERT_NE(ui.ShowPanel(ks::kActionsPanel), nullptr);
        harness::Ui::RunMessages();
        chooseEvent(kClick);
        // Stops here if the list is not the expected one, since the tests address its rows by
        // number.
        ASSERT_EQ(rowNodes(), actionRows(ks::kActionRows));
        // Choosing an event rebuilds the list, which selects the last action; this clears it so
        // that a test sees just the selection it makes.
        tree()->DeselectAll();
        harness::Ui::RunMessages();
    }
    // The panel goes while its document is still open, and the document closes while the session
    // still runs.
    void TearDown() override {
        ui.HidePanel(ks::kActionsPanel);
        harness::DocumentBuilder::Close(document);
        EXPECT_EQ(session.Stop(), "");
    }

    // Finds the widget anew on each call, so the helpers keep no pointer across a rebuild of the
    // list.
    InterfacePtr<ITSUnknown> widget(WidgetID id) const { return ui.FindWidget(ks::kActionsPanel, id); }
    InterfacePtr<ITreeViewController> tree() const {
        return InterfacePtr<ITreeViewController>(widget(ks::kActionsTree), ITreeViewController::kDefaultIID);
    }
    // Chooses the event in the Event list as a user does.
    void chooseEvent(std::int32_t event) {
        const InterfacePtr<IListControlDataOf<knobwell::EventListRow>> events(widget(ks::kEventList),
                                                                              IListControlData::kDefaultIID);
        ASSERT_TRUE(events);
        // A row's second member is the event's number; Select below takes the row's place in the
        // list instead.
        for (std::int32_t i = 0; i < events->Length(); ++i)
            if (events->Get(i).second == event) {
                InterfacePtr<IDropDownListController>(widget(ks::kEventList),
                                                      IDropDownListController::kDefaultIID)
                    ->Select(i);
                harness::Ui::RunMessages();
                return;
            }
        // Reached when the loop ran out without returning.
        FAIL() << "no event " << event;
    }
    std::int32_t chosenEvent() const {
        const InterfacePtr<IListControlDataOf<knobwell::EventListRow>> events(widget(ks::kEventList),
                                                                              IListControlData::kDefaultIID);
        const InterfacePtr<IDropDownListController> chooser(widget(ks::kEventList),
                                                            IDropDownListController::kDefaultIID);
        // No choice, or one beyond the list's end, comes back as -1, which equals none of the
        // events used here.
        const std::int32_t at = chooser->GetSelected();
        return at >= 0 && at < events->Length() ? static_cast<std::int32_t>(events->Get(at).second) : -1;
    }
    // Runs the waiting messages after selecting, so the panel has followed before a test looks at
    // it.
    void select(const std::vector<std::uint32_t>& items) {
        ASSERT_TRUE(harness::DocumentBuilder::Select(document, items));
        harness::Ui::RunMessages();
    }
    // Indexes start at 0, so actionRows(3).back() is the node of index 2, the third action.
    static std::vector<NodeID> actionRows(int count) {
        std::vector<NodeID> nodes;
        for (int row = 0; row < count; ++row)
            nodes.push_back(NodeID::Make<BehaviorNodeID>(BehaviorNodeID::kAction, row));
        return nodes;
    }
    static std::vector<NodeID> emptyRow() {
        return {NodeID::Make<BehaviorNodeID>(BehaviorNodeID::kEmpty, 0)};
    }
    InterfacePtr<IPanelControlData> rows() const {
        return InterfacePtr<IPanelControlData>(widget(ks::kActionsTree), IPanelControlData::kDefaultIID);
    }
    // The node each row of the list stands for, top to bottom.
    std::vector<NodeID> rowNodes() const {
        std::vector<NodeID> nodes;
        for (std::int32_t n = 0; rows() && n < rows()->Length(); ++n) {
            const InterfacePtr<INodeIDData> node(rows()->GetWidget(n), INodeIDData::kDefaultIID);
            // A row without node data still adds an invalid node, so the later rows keep their
            // places and the comparison fails at the right one.
            nodes.push_back(node ? node->Get() : NodeID());
        }
        return nodes;
    }
    // The text each row shows.
    std::vector<std::wstring> rowTexts() const {
        std::vector<std::wstring> texts;
        for (std::int32_t n = 0; rows() && n < rows()->Length(); ++n) {
            const InterfacePtr<IPanelControlData> row(rows()->GetWidget(n), IPanelControlData::kDefaultIID);
            const InterfacePtr<ITextControlData> text(row ? row->FindWidget(kRowText) : nullptr,
                                                      ITextControlData::kDefaultIID);
            // The question mark stands for a row without a text field and keeps the places
            // aligned.
            texts.push_back(text ? text->GetString().GrabTString() : L"?");
        }
        return texts;
    }
    // Whether each row's enable box is on.
    std::vector<bool> boxes() const {
        std::vector<bool> on;
        for (std::int32_t n = 0; rows() && n < rows()->Length(); ++n) {
            const InterfacePtr<IPanelControlData> row(rows()->GetWidget(n), IPanelControlData::kDefaultIID);
            const InterfacePtr<ITriStateControlData> box(row ? row->FindWidget(ks::kEnableBox) : nullptr,
                                                         ITriStateControlData::kDefaultIID);
            // A row without a box counts as off.
            on.push_back(box && box->IsSelected());
        }
        return on;
    }
    // Whether each action of the click event is on.
    std::vector<bool> enabledActions() const {
        std::vector<bool> on;
        // Reads the model and not the check boxes. The suite answers for the current selection, so
        // a test that selected something else must select "Go" again before calling this.
        const auto suite = harness::QuerySelectionSuite<IBehaviorSuite>();
        for (std::int32_t i = 0; suite && i < suite->CountBehaviors(kClick); ++i) {
            const InterfacePtr<IBehaviorData> action(
                static_cast<IBehaviorData*>(document.database->Instantiate(suite->GetNthBehavior(kClick, i),
                                                                           IBehaviorData::kDefaultIID)));
            on.push_back(action && action->IsEnabled());
        }
        return on;
    }
    // The row's check box, which shows its action's state, turned on or off
    // as a click does.
    void clickEnableBox(int row) {
        // The list starts 10 across and 40 down in the panel, with rows 20 high: row 2 starts at
        // 80 and its box is clicked at (19, 89).
        const double rowTop = 40 + 20.0 * row;
        ui.ClickAt(ks::kActionsPanel, 10 + 9, rowTop + 9);
        harness::Ui::RunMessages();
    }
    void clickRow(int row) {
        // The same layout as for the box, but 100 into the row, to the right of the box: row 2 is
        // clicked at (110, 90).
        const double rowTop = 40 + 20.0 * row;
        ui.ClickAt(ks::kActionsPanel, 10 + 100, rowTop + 10);
        harness::Ui::RunMessages();
    }

    // Declared first, so it is built before the document and the panel helper and destroyed after
    // them.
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
    // One node is selected, so asking for a second gives an invalid one.
    EXPECT_FALSE(tree()->GetNthSelectedItem(1).IsValid());
}

// The list's selection decides which action changes, so each box click follows a click that
// selects its row.
TEST_F(ActionsList, TheBoxTurnsTheSelectedActionRowsActionAlone) {
    ASSERT_EQ(enabledActions(), (std::vector<bool>{true, false, true}));
    clickRow(1);
    clickEnableBox(1);  // on
    EXPECT_EQ(enabledActions(), (std::vector<bool>{true, true, true}));
    clickRow(2);
    clickEnableBox(2);  // off
    EXPECT_EQ(enabledActions(), (std::vector<bool>{true, true, false}));
}

TEST_F(ActionsList, TheBoxTurnsEveryActionUnderTheSelectedRow) {
    tree()->Select(NodeID::Make<BehaviorNodeID>(BehaviorNodeID::kRoot, 0));
    // The box of row 1 is off, so the click turns it on, and that new state goes to every action.
    // Turning each one over instead would give false, true, false.
    clickEnableBox(1);  // on
    EXPECT_EQ(enabledActions(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(boxes(), (std::vector<bool>{true, true, true}));
    // The box is now on after the list followed the model, so the same click turns all three off.
    clickEnableBox(1);  // off
    EXPECT_EQ(enabledActions(), (std::vector<bool>{false, false, false}));
    EXPECT_EQ(boxes(), (std::vector<bool>{false, false, false}));
}

TEST_F(ActionsList, WithoutASelectedButtonOrRowTheBoxChangesNothing) {
    clickEnableBox(0);  // nothing selected in the list
    EXPECT_EQ(enabledActions(), (std::vector<bool>{true, false, true}));
    clickRow(1);
    // Drops the button while an action row is selected, the opposite case to the one above.
    select({});
    EXPECT_EQ(rowNodes(), emptyRow()) << "no button, no boxes";
    // Click reports false because the empty row offers no box to click.
    EXPECT_FALSE(ui.Click(ks::kActionsPanel, ks::kEnableBox));
    // The actions can be read again only through a selection that holds the button.
    select({kGo});
    EXPECT_EQ(enabledActions(), (std::vector<bool>{true, false, true}));
}

// The kinds of the click event's actions, in order.
std::vector<std::uint32_t> clickKinds(const harness::BuiltDocument& document) {
    std::vector<std::uint32_t> kinds;
    const auto suite = harness::QuerySelectionSuite<IBehaviorSuite>();
    for (std::int32_t i = 0; suite && i < suite->CountBehaviors(kClick); ++i) {
        const InterfacePtr<IBehaviorData> action(static_cast<IBehaviorData*>(
            document.database->Instantiate(suite->GetNthBehavior(kClick, i), IBehaviorData::kDefaultIID)));
        // An action that cannot be read counts as kind 0, so the others keep their places.
        kinds.push_back(action ? action->GetKind().Get() : 0);
    }
    return kinds;
}
// The kinds of the document's "first", "next" and "url" actions, in that order.
constexpr std::uint32_t kFirstPage = 0x15601, kNextPage = 0x15603, kURL = 0x15605;

TEST_F(ActionsList, TheDeleteButtonIsEnabledWhileAnActionRowOfAButtonIsSelected) {
    // Looks the button up on each call, so it reads the state after the latest change.
    const auto deletable = [&] { return harness::Ui::IsEnabled(widget(ks::kDeleteAction).get()); };
    EXPECT_FALSE(deletable()) << "no row selected";
    clickRow(1);
    EXPECT_TRUE(deletable());
    tree()->Select(NodeID::Make<BehaviorNodeID>(BehaviorNodeID::kRoot, 0));
    EXPECT_FALSE(deletable()) << "the root is no action";
    // The list still shows the three actions, so this node has no row of its own; the button goes
    // by the kind of the selected node.
    tree()->Select(NodeID::Make<BehaviorNodeID>(BehaviorNodeID::kEmpty, 0));
    EXPECT_FALSE(deletable()) << "\"[No Actions Added]\"";
    // Back to an enabled button, so the last check can show that losing the button's selection
    // disables it.
    clickRow(0);
    EXPECT_TRUE(deletable());
    ASSERT_TRUE(harness::DocumentBuilder::Select(document, {}));
    harness::Ui::RunMessages();
    EXPECT_FALSE(deletable()) << "no button";
}

TEST_F(ActionsList, DeletingTheSelectedActionAsksFirstUnlessAltIsHeld) {
    // The cases run on one document: the cancelled one must leave the middle action in row 1 for
    // the Alt one to delete. An answer of 2 cancels and 1, used further down, confirms.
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
        // The count runs on over the cases, so the difference tells whether this click raised an
        // alert.
        const std::int32_t alertsBefore = LintelAlertCount();
        harness::Ui::HoldAlt(c.alt);
        // Queued before the click, because the alert comes up and takes its answer while the click
        // is handled.
        if (c.answer) LintelQueueAlertAnswer(c.answer, 0);
        ASSERT_TRUE(ui.Click(ks::kActionsPanel, ks::kDeleteAction));
        harness::Ui::RunMessages();
        // Released before the checks, so Alt does not stay held into the next case or test.
        harness::Ui::HoldAlt(false);
        EXPECT_EQ(LintelAlertCount() - alertsBefore, c.answer ? 1 : 0) << c.alt;
        EXPECT_EQ(clickKinds(document), c.left) << c.alt;
    }
    LintelAlertRecord alert{};
    // Only the cancelled case raised an alert, so the latest record is that one; it is read before
    // the confirmed deletion raises another.
    ASSERT_TRUE(LintelAlertAt(LintelAlertCount() - 1, &alert));
    EXPECT_EQ(std::string(alert.message), "Delete selected action?");
    // Confirmed: the action now in the row's place goes, as one undoable step.
    clickRow(1);
    LintelQueueAlertAnswer(1, 0);
    ASSERT_TRUE(ui.Click(ks::kActionsPanel, ks::kDeleteAction));
    harness::Ui::RunMessages();
    EXPECT_EQ(clickKinds(document), (std::vector<std::uint32_t>{kFirstPage}));
    // One undo brings back URL but not the action deleted earlier with Alt, so each deletion is a
    // step of its own.
    ASSERT_NE(LintelUndo(), 0);
    ASSERT_TRUE(harness::DocumentBuilder::Select(document, {kGo}));
    EXPECT_EQ(clickKinds(document), (std::vector<std::uint32_t>{kFirstPage, kURL}));
}

// Dragging a row reorders the chosen event's actions once the drag is over.
TEST_F(ActionsList, ARowDraggedBelowAnotherMovesItsActionThere) {
    // Uses the click helpers' layout, with a chosen depth into the row: rowPoint(2, 15) is (110,
    // 95), in the lower half of the last row.
    const auto rowPoint = [](int row, double within) { return TSPoint{10 + 100, 40 + 20.0 * row + within}; };
    // Each case starts from the order the one before left: the first makes it Next, URL, First,
    // and the second drags First, now in row 2, back to the top.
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

constexpr const wchar_t* kFirstPageName = L"Go To First Page";

TEST_F(ActionsList, ListsTheChosenEventsActionsAndSelectsTheLastOnARebuild) {
    EXPECT_EQ(rowTexts(), (std::vector<std::wstring>{kFirstPageName, L"Go To Next Page", L"Go To URL"}));
    EXPECT_EQ(boxes(), (std::vector<bool>{true, false, true}));
    chooseEvent(kDown);
    EXPECT_EQ(rowNodes(), emptyRow());
    EXPECT_EQ(rowTexts(), (std::vector<std::wstring>{L"[No Actions Added]"}));
    // With nothing selected here, the selection found after going back to the click event must
    // come from the rebuild.
    EXPECT_EQ(tree()->CountSelectedItems(), 0);
    chooseEvent(kClick);
    ASSERT_EQ(tree()->CountSelectedItems(), 1);
    const NodeID last = actionRows(3).back();
    EXPECT_EQ(tree()->GetNthSelectedItem(0), last);
    const InterfacePtr<ITreeViewMgr> scroller(widget(ks::kActionsTree), ITreeViewMgr::kDefaultIID);
    ASSERT_TRUE(scroller);
    // The rebuild also scrolls to the row it selected.
    EXPECT_EQ(scroller->GetScrolledNode(), last);
    EXPECT_EQ(scroller->GetScrollPlacement(), 2);
}

TEST_F(ActionsList, AButtonWithoutActionsShowsTheEmptyRowWhichDeletesNothing) {
    select({kStop});
    // "Stop" has no actions to lead the list elsewhere, so the chosen event stays.
    EXPECT_EQ(chosenEvent(), kClick);
    EXPECT_EQ(rowTexts(), (std::vector<std::wstring>{L"[No Actions Added]"}));
    // The empty row can be selected like an action row, yet it leaves the delete button disabled.
    clickRow(0);
    EXPECT_EQ(tree()->GetNthSelectedItem(0), emptyRow().front());
    EXPECT_FALSE(harness::Ui::IsEnabled(widget(ks::kDeleteAction).get()));
}

TEST_F(ActionsList, ANewlySelectedButtonBringsTheListToItsLowestEventWithActions) {
    // "Both" has actions on out and over, and the document gives out first, so the choice does not
    // follow the order of writing.
    select({kBoth});
    EXPECT_EQ(chosenEvent(), kOver);
    EXPECT_EQ(rowTexts(), (std::vector<std::wstring>{L"Show/Hide Buttons"})) << "named for buttons";
    // The event stays where "Both" had put it, since "Stop" offers none to move to.
    select({kStop});
    EXPECT_EQ(chosenEvent(), kOver) << "no event of Stop has actions";
    select({kGo});
    EXPECT_EQ(chosenEvent(), kClick);
    EXPECT_EQ(rowNodes(), actionRows(3));
}

TEST_F(ActionsList, AShapeThatIsNoButtonEmptiesTheList) {
    select({kPlain});
    EXPECT_EQ(rowNodes(), emptyRow());
    select({kGo});
    EXPECT_EQ(rowNodes(), actionRows(3));
}

TEST_F(ActionsList, AnActionTurnedOnElsewhereShowsInItsBoxAndKeepsTheSelection) {
    // Selects the first row because a rebuild would select the last; finding the first still
    // selected afterwards shows the selection was kept.
    clickRow(0);
    const auto suite = harness::QuerySelectionSuite<IBehaviorSuite>();
    // Goes through the suite and not the list, so the list learns of the change from the model
    // alone.
    ASSERT_EQ(suite->EnableBehavior(suite->GetNthBehavior(kClick, 1), kTrue), kSuccess);
    harness::Ui::RunMessages();
    EXPECT_EQ(boxes(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(tree()->GetNthSelectedItem(0), actionRows(1).front());
}

// The add-action menu names the action it added so the rebuild selects it.
TEST_F(ActionsList, TheActionTheListNamesIsSelectedOnTheNextRebuildOnly) {
    const auto suite = harness::QuerySelectionSuite<IBehaviorSuite>();
    // The list widget holds the named action under this separate interface ID.
    const InterfacePtr<IUIDData> named(widget(ks::kActionsTree), TSIID(0x1004));
    ASSERT_TRUE(named);
    // Names the first action, which differs from the last one that a rebuild selects by itself.
    named->Set(UIDRef{document.database, suite->GetNthBehavior(kClick, 0)});
    // Deleting the third action makes the list rebuild, now with two rows.
    ASSERT_EQ(suite->DeleteBehavior(suite->GetNthBehavior(kClick, 2)), kSuccess);
    harness::Ui::RunMessages();
    EXPECT_EQ(tree()->GetNthSelectedItem(0), actionRows(1).front());
    // The rebuild uses the name up, so it cannot steer a later one.
    EXPECT_EQ(named->Get().uid, kInvalidUID);
    // Going to an event without actions and back forces another rebuild; with no name left it
    // selects index 1, the last of the two.
    chooseEvent(kDown);
    chooseEvent(kClick);
    EXPECT_EQ(tree()->GetNthSelectedItem(0), actionRows(2).back()) << "the last again";
}

}  // namespace
