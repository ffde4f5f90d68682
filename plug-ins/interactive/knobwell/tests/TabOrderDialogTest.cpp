// The Set Tab Order dialog on a live document, driven by clicks and drags on
// its window: Move Up and Move Down, drops before a row and after the last,
// and the order OK writes back (fields without a name keep their places).
#include "CreateDialogFromResource.h"
#include "OrderListElement.h"
#include "OrderListIDs.h"
#include "harness/DialogScript.h"
#include "harness/DocumentBuilder.h"
#include "harness/HostSession.h"
#include "harness/Selection.h"
#include "harness/Ui.h"
#include "lintel/IIntData.h"
#include "lintel/ILayoutControlData.h"
#include "lintel/ISelection.h"
#include "support/HostTool.h"
#include "support/OwnWindow.h"
#include "support/Python.h"
#include "support/TempDir.h"
#include "support/TestDepth.h"
#include "trellis/DragDropControl.h"
#include "trellis/IDataExchangeHandler.h"
#include "trellis/IDialogMgr.h"
#include "trellis/IDragDropController.h"
#include "trellis/IDragDropSource.h"
#include "trellis/IEventHandler.h"
#include "trellis/IListControlData.h"
#include "trellis/IListControllers.h"
#include "trellis/IPanelControlData.h"
#include "trellis/inspect/PanelWindows.h"
#include "trellis/inspect/Widgets.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using knobwell::kMoveDownButton;
using knobwell::kMoveUpButton;
using knobwell::kOrderList;
using Rows = std::vector<std::int32_t>;

// Runs the tab order dialog inside a live host and compares what its window shows and what the
// document holds with worked-out results. The fixture builds a document and selects a field,
// open() brings up the dialog for that selection, and the helpers turn rows and widget ids into
// window points for clicks and drags. Results come back by two routes: the list's data and
// selection while the dialog is up, and the page's stored tab order once OK has run. Pointer input
// goes to window_, so open() or a window lookup has to come before it.
constexpr PluginID kKnobwell{0x14601};
constexpr std::uint32_t kSetTabOrder = 0x1460D;

// Page 10: fields a to e with one without a name between b and c. Page 11:
// only a field without a name. Page 12: no field at all.
constexpr const char* kDocument = R"({"hostdoc": 1, "name": "Order",
  "spreads": [{"uid": 5, "pages": [10, 11, 12]}],
  "pages": [
  {"uid": 10, "bounds": [0, 0, 300, 400], "items": [
    {"uid": 20, "button": "a", "box": [0, 0, 60, 20]},
    {"uid": 21, "button": "b", "box": [0, 0, 60, 20]},
    {"uid": 22, "button": "", "box": [0, 0, 60, 20]},
    {"uid": 23, "button": "c", "box": [0, 0, 60, 20]},
    {"uid": 24, "button": "d", "box": [0, 0, 60, 20]},
    {"uid": 25, "button": "e", "box": [0, 0, 60, 20]}]},
  {"uid": 11, "bounds": [0, 0, 300, 400], "items": [
    {"uid": 30, "button": "", "box": [0, 0, 60, 20]},
    {"uid": 31, "rect": [0, 0, 50, 50]}]},
  {"uid": 12, "bounds": [0, 0, 300, 400], "items": [{"uid": 40, "rect": [0, 0, 50, 50]}]}]})";

// Eight named fields, for the random steps.
constexpr const char* kEightFields = R"({"hostdoc": 1, "name": "Eight", "pages": [
  {"uid": 10, "bounds": [0, 0, 300, 400], "items": [
    {"uid": 20, "button": "a", "box": [0, 0, 60, 20]}, {"uid": 21, "button": "b", "box": [0, 0, 60, 20]},
    {"uid": 22, "button": "c", "box": [0, 0, 60, 20]}, {"uid": 23, "button": "d", "box": [0, 0, 60, 20]},
    {"uid": 24, "button": "e", "box": [0, 0, 60, 20]}, {"uid": 25, "button": "f", "box": [0, 0, 60, 20]},
    {"uid": 26, "button": "g", "box": [0, 0, 60, 20]}, {"uid": 27, "button": "h", "box": [0, 0, 60, 20]}]}]})";

// Move Up, Move Down and the drop, told from how the dialog is meant to move
// rows; each logged step is checked against the rows and selection shown.
constexpr const char* kMovesModel = R"(import sys

def one_place(rows, sel, up):
    before, moved, after = [], [], []
    met = False
    order = range(len(rows)) if up else range(len(rows) - 1, -1, -1)
    for i in order:
        if i in sel:
            if up and not met and before:
                after.insert(0, before.pop())
            if not up and not met and after:
                before.append(after.pop(0))
            met = True
            if up: moved.append(rows[i])
            else: moved.insert(0, rows[i])
        elif up:
            (after if met else before).append(rows[i])
        else:
            (before if met else after).insert(0, rows[i])
    return before + moved + after

def drop(rows, sel, d):
    rows = list(rows)
    n = len(rows)
    sel = sorted(sel)
    for k, s in enumerate(sel):
        if not 0 <= s < n: continue
        if d != -2:
            if d < 0: d = 0
            if d >= n: d = -2
        row = rows.pop(s)
        if d != -2 and s < d: d -= 1
        if d == -2: rows.append(row)
        else: rows.insert(d, row)
        for later in range(k + 1, len(sel)):
            if d == -2 or sel[later] <= d: sel[later] -= 1
        if d != -2: d += 1
    return rows

def numbers(text):
    return [] if text == '-' else [int(x) for x in text.split(',')]

lines = open(sys.argv[1]).read().split('\n')
rows = list(lines[0].split()[1])
failures = 0
for number, line in enumerate(lines[1:], 1):
    if not line: continue
    op, value, sel, shown, shown_sel = line.split()
    sel = numbers(sel)
    moved = [rows[i] for i in sel]
    if op == 'up': rows = one_place(rows, set(sel), True)
    elif op == 'down': rows = one_place(rows, set(sel), False)
    elif op == 'drop':
        d = int(value)
        rows = drop(rows, sel, -2 if d == len(rows) else d)
    expected_sel = sel if op == 'escape' else sorted(rows.index(r) for r in moved)
    if ''.join(rows) != shown or expected_sel != numbers(shown_sel):
        print('step', number, line, 'expected', ''.join(rows), expected_sel)
        failures += 1
print('ok' if failures == 0 else 'failed')
)";

// Holds one host session, one built document and at most one open dialog at a time. A test that
// opens the dialog again closes the earlier one first, because open() overwrites both dialog_ and
// window_.
class TabOrderDialog : public ::testing::Test {
protected:
    void SetUp() override {
        session_ = std::make_unique<harness::HostSession>(
            std::vector<std::filesystem::path>{harness::HostSession::plugin(L"Knobwell.dll")});
        std::string error;
        ASSERT_TRUE(harness::DocumentBuilder::Build(kDocument, "order.json", document_, error)) << error;
        // The selection decides which page the dialog lists: field 20 lies on page 10, so tests
        // start from the rows abcde unless they select something else.
        ASSERT_TRUE(harness::DocumentBuilder::Select(document_, {20}));
    }
    // Takes things down in the reverse of the order they were made: the dialog, then the document
    // it reads, then the host that runs both. Pending messages are run in between, while the
    // document is still there.
    void TearDown() override {
        // dialog_ is null in tests that use a script or the menu action, and already closed where
        // the test pressed OK or called Close itself.
        if (dialog_ && dialog_->IsOpen()) dialog_->Close();
        dialog_ = {};
        harness::Ui::RunMessages();
        harness::DocumentBuilder::Close(document_);
        EXPECT_EQ(session_->Stop(), "");
    }

    // Opens the dialog modeless, as the menu action does.
    void open() {
        // Assigning here drops the reference to a dialog opened earlier in the same test, so
        // open() can be called in a loop.
        dialog_ = InterfacePtr<IDialog>(
            knobwell::CreateDialogFromResource(kKnobwell, knobwell::kTabOrderDialogView, kTrue));
        ASSERT_TRUE(dialog_);
        dialog_->Open(0);
        harness::Ui::RunMessages();
        window_ = testing_support::ownTopWindow(kTrellisPanelWindowClass, L"Tab Order");
        // A fatal assertion in a helper leaves the helper alone, not the test that called it; the
        // caller would go on with a null window.
        ASSERT_NE(window_, nullptr);
    }
    // Looks the widget up afresh on each call, so a result is never kept from a dialog that has
    // since been closed. Gives null when the dialog has no panel data.
    ITSUnknown* widget(WidgetID id) const {
        const InterfacePtr<IPanelControlData> panel(dialog_, IPanelControlData::kDefaultIID);
        return panel ? panel->FindWidget(id) : nullptr;
    }
    TSRect frameOf(WidgetID id) const {
        TSRect frame;
        // EXPECT rather than ASSERT, since a fatal assertion needs a function returning void.
        // After a failure the caller still gets a frame, but not a meaningful one.
        EXPECT_TRUE(TrellisWidgetWindowFrame(widget(id), &frame)) << id;
        return frame;
    }
    // Asks the list itself, so the points below follow its real layout; 18 is the fallback when
    // the list has no controller.
    double rowHeight() const {
        const InterfacePtr<IListBoxController> list(widget(kOrderList), IListBoxController::kDefaultIID);
        return list ? list->GetRowHeight() : 18;
    }
    // The middle of a row, or a point just above the boundary before a row
    // (the length of the list: the boundary after the last).
    TSPoint rowMiddle(std::int32_t row) const {
        const TSRect list = frameOf(kOrderList);
        // With the list's top at 10 and rows 18 high, row 2 gives 10 + 18 * 2.5 = 55, halfway
        // between its edges at 46 and 64.
        return {list.left + 40, list.top + rowHeight() * (row + 0.5)};
    }
    TSPoint boundary(std::int32_t row) const {
        const TSRect list = frameOf(kOrderList);
        // Three units above the boundary is still inside the row before it, close enough to its
        // lower edge to count as a drop after that row. With the top at 10 and rows of 18, row 3
        // gives 61 and row 5, past the last of five, gives 97. Row 0 has no row above it, so its
        // point lies two units below the list's top instead, which keeps it inside the list.
        return {list.left + 60, list.top + rowHeight() * row - (row > 0 ? 3 : -2)};
    }
    void click(WidgetID id) {
        const TSRect frame = frameOf(id);
        ui_.ClickAt(window_, (frame.left + frame.right) / 2, (frame.top + frame.bottom) / 2);
    }
    // The first click is plain and replaces whatever was selected; the later ones hold Control and
    // add to it. An empty list of rows clicks nothing and leaves the selection as it was.
    void select(const Rows& rows) {
        bool first = true;
        for (const std::int32_t row : rows) {
            const TSPoint at = rowMiddle(row);
            ui_.ClickAt(window_, at.x, at.y, first ? 0 : kControlModifier);
            first = false;
        }
    }
    // Presses in the middle of fromRow, which should be one of the selected rows so that the whole
    // selection travels with it. With escape set the drag is cancelled instead of dropped.
    void dragTo(std::int32_t fromRow, const TSPoint& to, bool escape = false) {
        ui_.Drag(window_, rowMiddle(fromRow), to, 0, escape);
    }
    // Joins the row names into one string. As the test fields have one-letter names, a character's
    // position is its row. A missing list gives an empty string, the same as a list without rows.
    std::string names() const {
        const InterfacePtr<IListControlData> data(widget(kOrderList), IListControlData::kDefaultIID);
        // The cast is unchecked: it holds as long as the dialog fills this list with
        // OrderListElement rows.
        const auto* rows = static_cast<const IListControlDataOf<knobwell::OrderListElement>*>(data.get());
        std::string text;
        for (std::int32_t row = 0; rows && row < rows->Length(); ++row) {
            const std::wstring name = rows->Get(row).name.GrabTString();
            // Narrows character by character, which is enough for the plain ASCII names in the
            // test documents.
            text += std::string(name.begin(), name.end());
        }
        return text;
    }
    Rows selected() const { return harness::Ui::SelectedRows(widget(kOrderList)); }
    // Also checks that the two buttons agree, so one answer can stand for both.
    bool movesEnabled() const {
        const bool up = harness::Ui::IsEnabled(widget(kMoveUpButton));
        EXPECT_EQ(up, harness::Ui::IsEnabled(widget(kMoveDownButton)));
        return up;
    }
    // The tab order of a page, as field UIDs of the description.
    std::vector<std::uint32_t> tabOrder(std::uint32_t page) const {
        const UID pageUID = document_.uid(page);
        // The order is read from spread 5, whose data holds the tab orders of its pages, and not
        // from the page itself.
        const InterfacePtr<ITabOrderData> order(static_cast<ITabOrderData*>(
            document_.database->Instantiate(document_.uid(5), ITabOrderData::kDefaultIID)));
        std::vector<std::uint32_t> fields;
        for (std::int32_t n = 0; order && n < order->CountFields(pageUID); ++n) {
            const UID field = order->GetNthField(pageUID, n);
            // Searches the description's numbers for the one that was given this UID. A field that
            // the description does not know would be left out, and the comparison in the test
            // would then fail on the length.
            for (const auto& [described, uid] : document_.uids)
                if (uid == field) fields.push_back(described);
        }
        return fields;
    }

    // Declared first and so destroyed last, after the interface pointer below that refers to
    // objects living in the host.
    std::unique_ptr<harness::HostSession> session_;
    harness::BuiltDocument document_;
    harness::Ui ui_;
    InterfacePtr<IDialog> dialog_;
    // A plain handle that owns nothing. It is good just while the dialog found by the last lookup
    // is open.
    HWND window_ = nullptr;
};

// Opening selects no row, and without a selection there is nothing to move. A selected row turns
// both buttons on even at an end of the list, where one of the moves would change nothing.
TEST_F(TabOrderDialog, ListsTheNamedFieldsOfThePageWithTheMovesOff) {
    open();
    EXPECT_EQ(names(), "abcde");
    EXPECT_TRUE(selected().empty());
    EXPECT_FALSE(movesEnabled());
    select({4});
    EXPECT_TRUE(movesEnabled()) << "the bottom row selected";
    select({0});
    EXPECT_TRUE(movesEnabled()) << "the top row selected";
}

// Dark text pixels in each row of the list as the window draws it: five
// rows of names, then empty ones.
constexpr const char* kRowInk = R"(import sys
from PIL import Image
image = Image.open(sys.argv[1]).convert('RGB')
rows = []
for row in range(7):
    top = 10 + 18 * row
    rows.append(sum(1 for x in range(12, 200) for y in range(top + 2, top + 16) if max(image.getpixel((x, y))) < 100))
print(' '.join('ink' if n > 0 else 'none' for n in rows))
)";

TEST_F(TabOrderDialog, TheRowsShowTheFieldNames) {
    open();
    testing_support::TempDir folder(L"taborder");
    const auto file = folder / L"dialog.png";
    ASSERT_EQ(TrellisRenderWindowPNG(window_, file.c_str()), 1);
    const auto ink = testing_support::runPython(kRowInk, {testing_support::hostPath(file)});
    // The last two strips, below the five rows, must stay blank, so a list drawing stray or
    // repeated rows fails as well.
    EXPECT_EQ(ink.output, "ink ink ink ink ink none none\n");
    const InterfacePtr<IListControlData> data(widget(kOrderList), IListControlData::kDefaultIID);
    EXPECT_EQ(std::wstring(data->GetRowText(1).GrabTString()), L"b");
    // Row 5 is one past the end: asking for its text gives an empty string rather than a failure.
    EXPECT_TRUE(data->GetRowText(5).IsEmpty());
}

// A move gathers the selected rows and puts them past the nearest unselected neighbour. For rows 1
// and 3 of abcde, Move Up takes b and d above a, giving bdace; Move Down takes them below e,
// giving acebd. With rows 0 and 4 there is no neighbour above the first, so Move Up just gathers
// them at the top as aebcd.
TEST_F(TabOrderDialog, MoveUpAndMoveDownMoveTheSelectionAsOneBlock) {
    const struct {
        Rows selection;
        WidgetID button;
        std::string rows;
        Rows after;
    } cases[] = {
        {{1, 3}, kMoveUpButton, "bdace", {0, 1}},   {{1, 3}, kMoveDownButton, "acebd", {3, 4}},
        {{0}, kMoveUpButton, "abcde", {0}},  // the top row stays
        {{4}, kMoveDownButton, "abcde", {4}},       {{0, 4}, kMoveUpButton, "aebcd", {0, 1}},
        {{0, 4}, kMoveDownButton, "bcdae", {3, 4}},
    };
    for (const auto& c : cases) {
        // Closing without OK writes nothing back, so each case starts from abcde again.
        open();
        select(c.selection);
        click(c.button);
        EXPECT_EQ(names(), c.rows) << c.rows;
        EXPECT_EQ(selected(), c.after) << c.rows;
        EXPECT_TRUE(movesEnabled()) << c.rows;
        dialog_->Close();
    }
}

// The target row is counted before anything is taken out, so it shifts as dragged rows above it
// leave. Rows 1 and 3 dropped before row 3: b leaves, the target falls to 2 and b goes in there,
// giving acbde; the target is then 3 again, where d already stands. The selection follows to rows
// 2 and 3.
TEST_F(TabOrderDialog, DroppedRowsLandTogetherBeforeTheRowOrAfterTheLast) {
    const struct {
        Rows selection;
        std::int32_t from, before;
        std::string rows;
        Rows after;
    } cases[] = {
        {{1, 3}, 1, 0, "bdace", {0, 1}}, {{1, 3}, 3, 5, "acebd", {3, 4}},  // after the last row
        {{1, 3}, 3, 3, "acbde", {2, 3}}, {{0, 2}, 0, 2, "bacde", {1, 2}},  // before one of the dragged rows
        {{2}, 2, 2, "abcde", {2}},
    };
    for (const auto& c : cases) {
        open();
        select(c.selection);
        dragTo(c.from, boundary(c.before));
        EXPECT_EQ(names(), c.rows) << c.rows;
        EXPECT_EQ(selected(), c.after) << c.rows;
        dialog_->Close();
    }
}

// The rows' handler carries the first dragged row in the private flavour.
TEST_F(TabOrderDialog, ADragOffersTheRowsFlavourWithTheFirstSelectedRow) {
    open();
    select({2, 4});
    const InterfacePtr<IDragDropSource> source(widget(kOrderList), IDragDropSource::kDefaultIID);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->GetDragCursor().cursorID, 371u);
    EXPECT_EQ(source->GetDragCursor().plugin, PluginID(0x16401));
    IDragDropController* controller = GetDragDropController();
    // Cleared first so that what the handler holds can come from the AddDragContent call below
    // alone, and again at the end so that nothing is left for a later drag.
    controller->ClearDragContent();
    ASSERT_TRUE(source->AddDragContent(controller));
    const InterfacePtr<IDataExchangeHandler> handler(controller->QuerySourceHandler());
    ASSERT_TRUE(handler);
    EXPECT_EQ(handler->GetFlavor(), 0x2033u);
    const InterfacePtr<IIntData> first(handler, TSIID(0x1002));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Get(), 2);
    EXPECT_EQ(controller->InternalizeDragContent(0x2033, 0x2033), kSuccess);
    controller->ClearDragContent();
}

// The selection outlasts all three failed drags, which is why it is made once at the start.
TEST_F(TabOrderDialog, DragsThatDropNowhereChangeNothing) {
    open();
    select({1, 3});
    dragTo(1, boundary(0), true);  // Escape half way
    EXPECT_EQ(names(), "abcde");
    const TSRect ok = frameOf(kOKButtonWidgetID);
    dragTo(3, {ok.left + 5, ok.top + 5});  // onto a button, which takes no rows
    EXPECT_EQ(names(), "abcde");
    dragTo(1, {400, 300});  // outside the window
    EXPECT_EQ(names(), "abcde");
    EXPECT_EQ(selected(), (Rows{1, 3}));
    // Letting go of a drag over OK must not count as pressing it.
    EXPECT_TRUE(dialog_->IsOpen());
}

// The fields without a name keep their places; the named ones take the others
// in the list's order. Cancel writes nothing.
TEST_F(TabOrderDialog, OkWritesTheListedOrderAroundTheUnnamedFields) {
    EXPECT_EQ(tabOrder(10), (std::vector<std::uint32_t>{20, 21, 22, 23, 24, 25}));
    // Makes a new modal dialog for each script, so a run lists the order that the run before it
    // left in the document.
    const auto run = [&](const harness::DialogScript& script) {
        const InterfacePtr<IDialog> dialog(
            knobwell::CreateDialogFromResource(kKnobwell, knobwell::kTabOrderDialogView, kTrue));
        ASSERT_TRUE(dialog);
        // The script is queued before OpenModal so that it is waiting when this view comes up; a
        // modal dialog would otherwise sit there for input that nobody gives.
        script.QueueFor(kKnobwell, knobwell::kTabOrderDialogView);
        dialog->OpenModal(0);
        dialog->WaitForDialog(0);
    };
    run(harness::DialogScript().SelectRows(kOrderList, {3, 4}).Click(kMoveUpButton).Cancel());
    EXPECT_EQ(tabOrder(10), (std::vector<std::uint32_t>{20, 21, 22, 23, 24, 25}));
    // The list goes from abcde to abdec. Field 22 keeps the third place and the named fields flow
    // around it: 20, 21, then 24, 25, 23.
    run(harness::DialogScript().SelectRows(kOrderList, {3, 4}).Click(kMoveUpButton).OK());
    EXPECT_EQ(tabOrder(10), (std::vector<std::uint32_t>{20, 21, 22, 24, 25, 23}));
    // Starts from abdec. The selection follows the moved row, so the second click moves a once
    // more, giving bdaec.
    run(harness::DialogScript()
            .SelectRows(kOrderList, {0})
            .Click(kMoveDownButton)
            .Click(kMoveDownButton)
            .OK());
    EXPECT_EQ(tabOrder(10), (std::vector<std::uint32_t>{21, 24, 22, 20, 25, 23}));
}

// Clicks at the places view 6001 gives its widgets: the list from (10, 10)
// with rows 18 high, Move Up at (225, 100), OK at (225, 10).
TEST_F(TabOrderDialog, SetTabOrderOpensTheDialogWhoseOkWrites) {
    ASSERT_TRUE(harness::Ui::InvokeAction(kSetTabOrder));
    // The action opens the dialog by itself, so dialog_ stays null here and the window is found by
    // its title.
    window_ = testing_support::ownTopWindow(kTrellisPanelWindowClass, L"Tab Order");
    ASSERT_NE(window_, nullptr);
    // The height works out as 10 + 81 = 91, the middle of row 4.
    ui_.ClickAt(window_, 50, 10 + 18 * 4.5);  // e
    ui_.ClickAt(window_, 260, 110);           // Move Up
    ui_.ClickAt(window_, 260, 20);            // OK
    EXPECT_EQ(testing_support::ownTopWindow(kTrellisPanelWindowClass, L"Tab Order"), nullptr);
    EXPECT_EQ(tabOrder(10), (std::vector<std::uint32_t>{20, 21, 22, 23, 25, 24}));
}

// Item 30 is the unnamed field of page 11 and item 40 a rectangle on page 12, which has no fields.
// OK must still close the dialog with an empty list.
TEST_F(TabOrderDialog, APageWithoutNamedFieldsListsNothing) {
    for (const std::uint32_t item : {30u, 40u}) {
        ASSERT_TRUE(harness::DocumentBuilder::Select(document_, {item}));
        open();
        EXPECT_EQ(names(), "") << item;
        EXPECT_FALSE(movesEnabled()) << item;
        click(kOKButtonWidgetID);
        EXPECT_FALSE(dialog_->IsOpen()) << item;
    }
    // The unnamed field is not listed, yet OK must not drop it from the page's order.
    EXPECT_EQ(tabOrder(11), (std::vector<std::uint32_t>{30}));
    // No document in the front view: nothing to list, nothing written.
    harness::QueryUtility<ISelectionUtils>()->Select(nullptr, nullptr, 0);
    open();
    EXPECT_EQ(names(), "");
    click(kOKButtonWidgetID);
}

// Random selections moved up, down, dropped on random rows or dragged and
// cancelled: after each step the dialog shows what the outside model says.
TEST_F(TabOrderDialog, RandomStepsMatchTheOutsideModel) {
    harness::BuiltDocument eight;
    std::string error;
    ASSERT_TRUE(harness::DocumentBuilder::Build(kEightFields, "eight.json", eight, error)) << error;
    // Selecting in the second document makes it the one the dialog lists; the fixture's own
    // document stays open behind it.
    ASSERT_TRUE(harness::DocumentBuilder::Select(eight, {20}));
    open();
    ASSERT_EQ(names(), "abcdefgh");
    // An empty list is written as a dash, so that a log line still splits into the five words the
    // model reads.
    const auto joined = [](const Rows& rows) {
        std::string text;
        for (const std::int32_t row : rows) text += (text.empty() ? "" : ",") + std::to_string(row);
        return text.empty() ? std::string("-") : text;
    };
    // A fixed seed makes a failing run repeatable. The numbers are reduced with % and not with a
    // standard distribution, whose results may differ between libraries.
    std::mt19937 random(1027);
    std::ostringstream log;
    log << "start " << names() << "\n";
    const int kSteps = testing_support::testDepth(40, 400);
    for (int step = 0; step < kSteps; ++step) {
        Rows selection;
        for (std::int32_t row = 0; row < 8; ++row)
            if (random() % 5 < 2) selection.push_back(row);
        // At least one row is needed: without a selection the move buttons are off and a drag has
        // no row to start from.
        if (selection.empty()) selection.push_back(static_cast<std::int32_t>(random() % 8));
        select(selection);
        // Stops at once when the clicks did not give the selection asked for, because the log
        // would then blame the move for it.
        ASSERT_EQ(selected(), selection) << step;
        // 0 is Move Up, 1 is Move Down, and 2 and 3 are both drags, so about half the steps drag.
        const int kind = static_cast<int>(random() % 4);
        const std::int32_t from = selection[random() % selection.size()];
        // Runs from 0 to 8, where 8 is the boundary after the last row. The model ignores it for
        // the two buttons.
        const std::int32_t before = static_cast<std::int32_t>(random() % 9);
        const char* op = "escape";
        if (kind == 0) {
            op = "up";
            click(kMoveUpButton);
        } else if (kind == 1) {
            op = "down";
            click(kMoveDownButton);
        } else {
            op = random() % 4 == 0 ? "escape" : "drop";
            dragTo(from, boundary(before), op[0] == 'e');
        }
        // The selection is the one from before the step; the names and the last column are what
        // the dialog shows after it.
        log << op << " " << before << " " << joined(selection) << " " << names() << " " << joined(selected())
            << "\n";
    }
    dialog_->Close();
    // TearDown closes the fixture's document alone, so this one is closed here, after the dialog
    // that lists it.
    harness::DocumentBuilder::Close(eight);
    testing_support::TempDir folder(L"taborder");
    const auto file = folder / L"steps.txt";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the script opens it.
    std::ofstream(file) << log.str();
    const auto checked = testing_support::runPython(kMovesModel, {testing_support::hostPath(file)});
    // A wrong step shows in the output and not in the exit code, which tells just whether the
    // script ran. The model carries on from its own rows after a mismatch, so the first step
    // printed is the one to look at.
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    EXPECT_EQ(checked.output, "ok\n") << log.str();
}

}  // namespace
