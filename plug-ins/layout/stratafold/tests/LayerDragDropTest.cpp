// The Layers panel's mouse work over a built document: rows dragged to a new
// place or onto the New Layer and Delete Layer buttons, eye and pencil drags
// across rows, a row's selection square dragged onto another row, modified
// clicks and right presses on the row cells, and the cursor over the rows;
// duplicating and deleting held off while a drop is being delivered.
#include "harness/Recorder.h"
#include "harness/Ui.h"
#include "lintel/CommandData.h"
#include "lintel/CreateObject.h"
#include "lintel/ILayers.h"
#include "lintel/IPlaceCursor.h"
#include "lintel/ISelection.h"
#include "lintel/InterfacePtr.h"
#include "panel/LayersPanelIDs.h"
#include "support/HostTool.h"
#include "support/Python.h"
#include "support/ShellQuote.h"
#include "support/TempDir.h"
#include "tests/LayersPanelFixture.h"
#include "trellis/DragDropControl.h"
#include "trellis/IActionComponent.h"
#include "trellis/IControlView.h"
#include "trellis/IDragDropController.h"
#include "trellis/IDragDropTarget.h"
#include "trellis/IEventHandler.h"
#include "trellis/inspect/DragDropState.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace stratafold;

// Bottom first: Guides (the host's own, not listed), Back (hidden), Art
// (locked, holds an item), Text (active, holds two), Notes. Rows: Notes, Text,
// Art, Back.
constexpr const char* kDocument = R"({"hostdoc": 1, "activeLayer": 4,
  "layers": [{"uid": 1, "name": "Guides", "user": false}, {"uid": 2, "name": "Back", "visible": false},
             {"uid": 3, "name": "Art", "locked": true}, {"uid": 4, "name": "Text"}, {"uid": 5, "name": "Notes"}],
  "pages": [{"uid": 10, "items": [{"uid": 100, "rect": [0, 0, 10, 10], "layer": 3},
                                  {"uid": 101, "rect": [0, 0, 10, 10], "layer": 4},
                                  {"uid": 102, "rect": [20, 0, 30, 10], "layer": 4}]}]})";

const std::vector<std::string> kStartRows{"Notes v", "Text v", "Art v l", "Back"};
constexpr double kRowHeight = 19;
// The host's pointing hand, and the proxy cell's yes/no data (the square shows).
constexpr std::uint32_t kPointingHandCursor = 0x1A7;
constexpr TSIID kYesNoDataIID{0x1003};
// The entries the context menus offer.
constexpr std::uint32_t kShowAll = 0x4805, kUnlockAll = 0x4806, kSelectItemsOnLayer = 0x4817;
// The flyout's entries that change the layers there are.
constexpr std::uint32_t kDeleteLayerEntry = 0x4803, kDuplicateLayerEntry = 0x4816;

struct LayerDragDrop : LayersPanelFixture {
    // The yes/no data of a row's cell (the square shows, on the proxy cell).
    bool yesNoOfCell(std::int32_t row, WidgetID cell) const {
        const InterfacePtr<IPanelControlData> views(list().get(), IPanelControlData::kDefaultIID);
        const InterfacePtr<IPanelControlData> cells(views->GetWidget(row), IPanelControlData::kDefaultIID);
        const InterfacePtr<IBoolData> shown(cells ? cells->FindWidget(cell) : nullptr, kYesNoDataIID);
        return shown && shown->Get();
    }
    void SetUp() override {
        LayersPanelFixture::SetUp();
        open(kDocument);
        ASSERT_EQ(rows(), kStartRows);
    }
    // Layer names, rows top first.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (std::string row : rows()) out.push_back(row.substr(0, row.find(' ')));
        return out;
    }
    // A point on the boundary above the row (the row count: below the last).
    TSPoint boundary(std::int32_t row) const {
        const InterfacePtr<IControlView> box(list().get(), IControlView::kDefaultIID);
        return {cellPoint(0, kNameWidget).x, box->GetFrame().top + row * kRowHeight + (row == 4 ? 2 : 0)};
    }
    TSPoint buttonPoint(WidgetID button) const {
        const InterfacePtr<IControlView> bar(ui.FindWidget(kLayersPanel, kBottomBarWidget).get(),
                                             IControlView::kDefaultIID);
        const InterfacePtr<IControlView> view(ui.FindWidget(kLayersPanel, button).get(), IControlView::kDefaultIID);
        const TSRect at = bar->GetFrame(), in = view->GetFrame();
        return {at.left + (in.left + in.right) / 2, at.top + (in.top + in.bottom) / 2};
    }
    // Selects the rows, then drags them by the first one's right end, beyond
    // its cells (an Alt press on a name selects the layer's items instead).
    void dragRows(std::initializer_list<std::int32_t> selection, const TSPoint& to, bool altAtDrop = false) {
        ASSERT_TRUE(ui.SelectRows(kLayersPanel, kListWidget, selection));
        const TSPoint from{cellPoint(*selection.begin(), kProxyWidget).x + 12,
                           cellPoint(*selection.begin(), kNameWidget).y};
        harness::Ui::HoldAlt(altAtDrop);
        ui.Drag(kLayersPanel, from, to);
        harness::Ui::HoldAlt(false);
    }
    // Undoes the test's own steps until the rows are as they started (undoing
    // further would take the document's making back too).
    void undoTo(const std::vector<std::string>& start) {
        for (int step = 0; step < 8 && rows() != start && session->Undo(); ++step) {
        }
    }
};

// Rows dropped between rows go there in their order: under the nearest row
// above the drop that is not dragged itself, or to the top; one undo step.
TEST_F(LayerDragDrop, RowsDroppedBetweenRowsMoveThereInTheirOrder) {
    const std::vector<std::string> start{"Notes", "Text", "Art", "Back"};
    struct Case {
        std::initializer_list<std::int32_t> dragged;
        std::int32_t before;
        std::vector<std::string> names;
    } const cases[] = {
        {{2}, 0, {"Art", "Notes", "Text", "Back"}},            // to the very top
        {{0}, 4, {"Text", "Art", "Back", "Notes"}},            // below the last row
        {{1, 3}, 0, {"Text", "Back", "Notes", "Art"}},         // two to the top, in order
        {{0, 2}, 3, {"Text", "Notes", "Art", "Back"}},         // before a row after a dragged one
        {{0, 1}, 1, {"Notes", "Text", "Art", "Back"}},         // onto themselves: nothing moves
        {{3}, 2, {"Notes", "Text", "Back", "Art"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "before row " << c.before);
        dragRows(c.dragged, boundary(c.before));
        EXPECT_EQ(names(), c.names);
        if (names() != start) {
            ASSERT_TRUE(session->Undo());
        }
        EXPECT_EQ(names(), start);
    }
}

TEST_F(LayerDragDrop, RowsDroppedOnNewLayerAreDuplicatedAboveThemselves) {
    dragRows({0, 2}, buttonPoint(kNewLayerButtonWidget));
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes 2 v", "Notes v", "Text v", "Art 2 v l", "Art v l", "Back"}));
    ASSERT_TRUE(session->Undo());
    EXPECT_EQ(names(), (std::vector<std::string>{"Notes", "Text", "Art", "Back"}));
}

// Delete asks about layers holding items unless Alt is held at the drop, and
// takes no rows when every row is dragged.
TEST_F(LayerDragDrop, RowsDroppedOnDeleteLayerAreDeletedAskingFirst) {
    const std::size_t alertsBefore = harness::Recorder::Alerts().size();
    dragRows({0, 1, 2, 3}, buttonPoint(kDeleteLayerButtonWidget));
    EXPECT_EQ(rows().size(), 4u);
    EXPECT_EQ(harness::Recorder::Alerts().size(), alertsBefore);

    session->QueueAlertAnswer(2);  // Cancel
    dragRows({1, 2}, buttonPoint(kDeleteLayerButtonWidget));
    ASSERT_EQ(harness::Recorder::Alerts().size(), alertsBefore + 1);
    EXPECT_EQ(rows().size(), 4u);

    dragRows({1, 2}, buttonPoint(kDeleteLayerButtonWidget), true);
    EXPECT_EQ(harness::Recorder::Alerts().size(), alertsBefore + 1);
    EXPECT_EQ(names(), (std::vector<std::string>{"Notes", "Back"}));
    ASSERT_TRUE(session->Undo());
    EXPECT_EQ(names(), (std::vector<std::string>{"Notes", "Text", "Art", "Back"}));
}

// While a drop is being delivered the panel neither duplicates nor deletes:
// the flyout's entries and the Delete Layer button are off and the button
// takes no rows; all come back when the delivery ends. The drop on the button
// itself is delivered while busy and still deletes.
TEST_F(LayerDragDrop, NothingIsDuplicatedOrDeletedWhileADropIsDelivered) {
    ASSERT_TRUE(ui.SelectRows(kLayersPanel, kListWidget, {0}));
    const InterfacePtr<IControlView> button(ui.FindWidget(kLayersPanel, kDeleteLayerButtonWidget).get(),
                                            IControlView::kDefaultIID);
    const InterfacePtr<IDragDropTarget> bin(button, IDragDropTarget::kDefaultIID);
    ASSERT_TRUE(button && bin);
    const DragDrop::Flavor offered[] = {kTSLayerZOrderFlavor};
    const auto offers = [&] {
        const DataObjectIterator dragged(offered, 1);
        return std::vector<bool>{(harness::Ui::ActionState(kDuplicateLayerEntry) & kActionEnabled) != 0,
                                 (harness::Ui::ActionState(kDeleteLayerEntry) & kActionEnabled) != 0,
                                 button->IsEnabled() != kFalse,
                                 bin->CouldAcceptTypes(dragged, nullptr, GetDragDropController()).Accepts() != kFalse};
    };
    EXPECT_EQ(offers(), (std::vector<bool>{true, true, true, true}));
    TrellisSetDragDropBusy(1);
    EXPECT_EQ(offers(), (std::vector<bool>{false, false, false, false}));
    TrellisSetDragDropBusy(0);
    EXPECT_EQ(offers(), (std::vector<bool>{true, true, true, true}));

    dragRows({0}, buttonPoint(kDeleteLayerButtonWidget), true);
    EXPECT_EQ(names(), (std::vector<std::string>{"Text", "Art", "Back"}));
    EXPECT_TRUE(button->IsEnabled()) << "the button asks again when the delivery ends";
}

// An eye or pencil drag changes every layer it passes whose state is still
// the source's state at the start, as each cell is entered; going back over
// changed layers leaves them, since they no longer match the start.
TEST_F(LayerDragDrop, EyeAndPencilDragsChangeTheRunJudgedByTheStartState) {
    struct Case {
        WidgetID column;
        std::vector<std::int32_t> path;  // rows passed, in order
        std::vector<std::string> rows;
    } const cases[] = {
        {kEyeWidget, {0, 3}, {"Notes", "Text", "Art l", "Back"}},         // hidden Back stays hidden
        {kEyeWidget, {0, 3, 0}, {"Notes", "Text", "Art l", "Back"}},      // and back up shows nothing
        {kEyeWidget, {3, 1}, {"Notes v", "Text v", "Art v l", "Back v"}},  // from a hidden eye: shows
        {kEyeWidget, {1, 2}, {"Notes v", "Text", "Art l", "Back"}},
        {kPencilWidget, {0, 3}, {"Notes v l", "Text v l", "Art v l", "Back l"}},
        {kPencilWidget, {2, 0}, {"Notes v", "Text v", "Art v", "Back"}},    // from a locked one: unlocks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from row " << c.path.front() << " column " << c.column);
        std::vector<TSPoint> path;
        for (const std::int32_t row : c.path) path.push_back(cellPoint(row, c.column));
        ui.DragAlong(kLayersPanel, path);
        EXPECT_EQ(rows(), c.rows);
        EXPECT_FALSE(GetDragDropController()->IsDragInProgress());
        undoTo(kStartRows);
        EXPECT_EQ(rows(), (std::vector<std::string>{"Notes v", "Text v", "Art v l", "Back"}));
    }
}

// Alt acts on the other layers (also when held as an event modifier), Alt
// with Ctrl is the host's plain click, and one row is always its own.
TEST_F(LayerDragDrop, ModifiedEyeAndPencilClicks) {
    clickCell(1, kEyeWidget, kAltModifier);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes", "Text v", "Art l", "Back"}));
    clickCell(1, kEyeWidget, kAltModifier | kControlModifier);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes", "Text", "Art l", "Back"}));
    clickCell(1, kEyeWidget, kAltModifier);  // none shown: Hide Others, which shows its own
    clickCell(2, kPencilWidget, kAltModifier | kControlModifier);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes", "Text v", "Art", "Back"}));
    undoTo(kStartRows);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes v", "Text v", "Art v l", "Back"}));
}

// Lock Others by Alt-click is refused, with the alert alone, while the
// document's place cursor needs one of the other layers.
TEST_F(LayerDragDrop, AltPencilClickLocksNothingTheLoadedPlaceCursorNeeds) {
    const InterfacePtr<IPlaceCursor> cursor(
        static_cast<IPlaceCursor*>(built.database->Instantiate(kRootUID, IPlaceCursor::kDefaultIID)));
    ASSERT_TRUE(cursor);
    const UID needed[] = {built.uid(2)};
    cursor->Load(needed, 1);
    const std::size_t alertsBefore = harness::Recorder::Alerts().size();
    clickCell(0, kPencilWidget, kAltModifier);
    ASSERT_EQ(harness::Recorder::Alerts().size(), alertsBefore + 1);
    EXPECT_EQ(harness::Recorder::Alerts().back().message,
              "A layer cannot be locked while the loaded place cursor needs it.");
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes v", "Text v", "Art v l", "Back"}));
    // A snippet needing only the clicked row's layer does not stop it.
    const UID own[] = {built.uid(5)};
    cursor->Load(own, 1);
    clickCell(0, kPencilWidget, kAltModifier);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes v", "Text v l", "Art v l", "Back l"}));
}

// Alt-clicking a row's name or its proxy cell selects its layer's items;
// Shift adds them. A hidden or locked layer's items stay unselected, so a
// following Delete or move never reaches items the user cannot see or change.
TEST_F(LayerDragDrop, AltClickingANameSelectsTheLayersItems) {
    const InterfacePtr<ISelectionUtils> selection(
        static_cast<ISelectionUtils*>(UtilsBoss::QueryUtils(kSelectionUtilsIID)));
    // The described items selected, in any order.
    const auto selected = [&] {
        std::set<UID> items;
        for (std::int32_t n = 0; n < selection->CountSelected(); ++n) items.insert(selection->GetSelected(n));
        return items;
    };
    const UID art = built.uid(100);
    const std::set<UID> text{built.uid(101), built.uid(102)};
    clickCell(1, kNameWidget, kAltModifier);
    EXPECT_EQ(selected(), text);
    selection->Select(built.database, &art, 1);
    clickCell(1, kNameWidget, kAltModifier | kShiftModifier);
    EXPECT_EQ(selected(), (std::set<UID>{art, built.uid(101), built.uid(102)}));

    for (const WidgetID cell : {kNameWidget, kProxyWidget}) {
        for (const std::int32_t row : {2, 3}) {  // Art is locked, Back hidden
            SCOPED_TRACE(testing::Message() << "row " << row << " cell " << cell);
            clickCell(1, kNameWidget, kAltModifier);
            clickCell(row, cell, kAltModifier);
            EXPECT_EQ(selected(), text);
            clickCell(row, cell, kAltModifier | kShiftModifier);
            EXPECT_EQ(selected(), text);
        }
    }
}

// The pointing hand over the eye and pencil columns, and over the square of a
// layer holding selected items.
TEST_F(LayerDragDrop, TheHandShowsOverTheColumnsThatTakeClicks) {
    const auto hover = [&](const TSPoint& at) {
        ui.Hover(kLayersPanel, at.x, at.y);
        harness::Ui::RunMessages();
        return harness::Ui::CurrentCursor().cursorID;
    };
    EXPECT_EQ(hover(cellPoint(1, kEyeWidget)), kPointingHandCursor);
    EXPECT_EQ(hover(cellPoint(3, kPencilWidget)), kPointingHandCursor);
    EXPECT_EQ(hover(cellPoint(1, kNameWidget)), 0u);
    EXPECT_EQ(hover(cellPoint(1, kProxyWidget)), 0u);
    const InterfacePtr<IPanelControlData> views(list().get(), IPanelControlData::kDefaultIID);
    const InterfacePtr<IPanelControlData> cells(views->GetWidget(1), IPanelControlData::kDefaultIID);
    const InterfacePtr<IBoolData> shown(cells->FindWidget(kProxyWidget), kYesNoDataIID);
    ASSERT_TRUE(shown);
    shown->Set(kTrue);
    EXPECT_EQ(hover(cellPoint(1, kProxyWidget)), kPointingHandCursor);
    EXPECT_EQ(ToUTF8(ui.TipText(kLayersPanel, kProxyWidget)), "");  // the first row's square is not shown
}

// A right press on a row's cells opens the row's context menu, on the eye or
// pencil column that column's; what is chosen acts on the row pressed, not on
// the selected row, and the selection of rows stays.
TEST_F(LayerDragDrop, RightPressesOpenTheRowsAndColumnsContextMenus) {
    using Shown = std::vector<std::string>;
    const InterfacePtr<ISelectionUtils> selection(
        static_cast<ISelectionUtils*>(UtilsBoss::QueryUtils(kSelectionUtilsIID)));
    const auto rightPress = [&](std::int32_t row, WidgetID cell, std::uint32_t chosen) {
        const TSPoint at = cellPoint(row, cell);
        harness::Ui::AnswerMenu(chosen);
        ui.RightClickAt(kLayersPanel, at.x, at.y);
        return harness::Ui::TakeShownMenus();
    };
    ASSERT_TRUE(ui.SelectRows(kLayersPanel, kListWidget, {1}));
    harness::Ui::TakeShownMenus();

    EXPECT_EQ(rightPress(0, kEyeWidget, kShowAll), Shown{"RtMenuLayerPanelEye"});
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes v", "Text v", "Art v l", "Back v"}));
    // Nothing hidden: the entry hides the others than the row pressed.
    rightPress(3, kEyeWidget, kShowAll);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes", "Text", "Art l", "Back v"}));
    EXPECT_EQ(rightPress(2, kPencilWidget, kUnlockAll), Shown{"RtMenuLayerPanelLock"});
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes", "Text", "Art", "Back v"}));
    rightPress(0, kPencilWidget, kUnlockAll);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Notes", "Text l", "Art l", "Back v l"}));
    undoTo(kStartRows);
    ASSERT_EQ(rows(), kStartRows);

    // Every cell of the row opens the row's menu; Select Item(s) takes the
    // row's layer, and is not offered for a locked one. A layer without items
    // on the spread leaves the selection as it is.
    EXPECT_EQ(rightPress(1, kProxyWidget, kSelectItemsOnLayer), Shown{"RtMenuLayerPanelItem"});
    EXPECT_EQ(selection->CountSelected(), 2);
    EXPECT_EQ(rightPress(2, kNameWidget, kSelectItemsOnLayer), Shown{"RtMenuLayerPanelItem"});
    EXPECT_EQ(selection->CountSelected(), 2);
    EXPECT_EQ(rightPress(0, kSwatchWidget, kSelectItemsOnLayer), Shown{"RtMenuLayerPanelItem"});
    EXPECT_EQ(selection->CountSelected(), 2);
    EXPECT_EQ(rightPress(1, kActiveWidget, 0), Shown{"RtMenuLayerPanelItem"});
    EXPECT_EQ(rows(), kStartRows);
    EXPECT_EQ(selected(), std::vector<std::int32_t>{1});
}

// Text's selected items dragged by its square onto the square of another row:
// moved there when that layer is shown and unlocked, or with Ctrl held;
// copied with Alt; nothing on the own row. One undo step each.
TEST_F(LayerDragDrop, SelectedItemsDroppedOnARowsSquareMoveToItsLayer) {
    const InterfacePtr<ILayerUtils> utils(static_cast<ILayerUtils*>(UtilsBoss::QueryUtils(kLayerUtilsIID)));
    const InterfacePtr<ISelectionUtils> selection(
        static_cast<ISelectionUtils*>(UtilsBoss::QueryUtils(kSelectionUtilsIID)));
    const auto layerOf = [&](UID item) { return utils->GetItemLayer({built.database, item}); };
    const struct {
        std::int32_t row;
        std::uint32_t modifiers;
        std::uint32_t originalsOn, selectedOn;  // described layers; 0: nothing selected
    } cases[] = {
        {0, 0, 5, 5},                 // Notes
        {2, 0, 4, 4},                 // Art is locked: refused, the items stay
        {2, kControlModifier, 3, 0},  // unless Ctrl is held; a locked layer's items leave the selection
        {3, 0, 4, 4},                 // Back is hidden
        {1, 0, 4, 4},                 // the own row
        {0, kAltModifier, 4, 5},      // copies land on Notes, selected there
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(harness::DocumentBuilder::Select(built, {101, 102}));
        harness::Ui::RunMessages();
        ASSERT_TRUE(yesNoOfCell(1, kProxyWidget)) << "Text's square shows";
        const TSPoint from = cellPoint(1, kProxyWidget), to = cellPoint(c.row, kProxyWidget);
        harness::Ui::HoldAlt((c.modifiers & kAltModifier) != 0);
        ui.Drag(kLayersPanel, from, to, c.modifiers & ~kAltModifier);
        harness::Ui::HoldAlt(false);
        const std::string label = "row " + std::to_string(c.row) + " modifiers " + std::to_string(c.modifiers);
        EXPECT_EQ(layerOf(built.uid(101)), built.uid(c.originalsOn)) << label;
        EXPECT_EQ(layerOf(built.uid(102)), built.uid(c.originalsOn)) << label;
        if (c.selectedOn == 0) {
            EXPECT_EQ(selection->CountSelected(), 0) << label;
        } else {
            ASSERT_EQ(selection->CountSelected(), 2) << label;
            for (std::int32_t i = 0; i < 2; ++i)
                EXPECT_EQ(layerOf(selection->GetSelected(i)), built.uid(c.selectedOn)) << label;
        }
        if (c.originalsOn != 4 || c.selectedOn != 4) {
            ASSERT_TRUE(session->Undo()) << label;
        }
        EXPECT_EQ(layerOf(built.uid(101)), built.uid(4)) << label;
        EXPECT_EQ(rows(), kStartRows) << label;
    }
}

// While items are dragged over a row, its square shows whether the row takes
// them: hilited in the selection colour where it does (the host draws a cell
// within its frame, so the hilite grown around it shows inside it);
// the refusal icon where it does not (locked or hidden, unless Ctrl is held
// as the drag enters); as before once the drag leaves. Judged from outside in
// the panel's picture.
TEST_F(LayerDragDrop, ARowsSquareShowsWhetherTheRowTakesTheDraggedItems) {
    const InterfacePtr<IPanelControlData> views(list().get(), IPanelControlData::kDefaultIID);
    const testing_support::TempDir folder(L"layer-proxy-look");
    // Each picture's host path and the square's middle and 2 left of its cell
    // there (x, y, left): every picture is taken as the drag goes and read at
    // the end by one run of pngcheck and one of PIL, not two host processes a
    // picture.
    std::vector<std::string> taken, points;
    const auto take = [&](std::int32_t row) {
        const auto file = folder / (L"look-" + std::to_wstring(taken.size()) + L".png");
        EXPECT_TRUE(ui.Render(kLayersPanel, file));
        const InterfacePtr<IPanelControlData> cells(views->GetWidget(row), IPanelControlData::kDefaultIID);
        const InterfacePtr<IControlView> cell(cells->FindWidget(kProxyWidget), IControlView::kDefaultIID);
        const TSPoint middle = cellPoint(row, kProxyWidget);
        const double left = middle.x - (cell->GetFrame().right - cell->GetFrame().left) / 2;
        taken.push_back(testing_support::hostPath(file));
        points.insert(points.end(), {taken.back(), std::to_string(middle.x), std::to_string(middle.y),
                                     std::to_string(left)});
        return taken.size() - 1;
    };
    const struct {
        std::int32_t row;
        std::uint32_t modifiers;
        bool takes;
    } cases[] = {{0, 0, true}, {2, 0, false}, {2, kControlModifier, true}, {3, 0, false}};
    struct Looks {
        std::size_t before, over, after;
    };
    std::vector<Looks> looks;
    for (const auto& c : cases) {
        const InterfacePtr<IDragDropTarget> target(views->GetWidget(c.row), IDragDropTarget::kDefaultIID);
        ASSERT_TRUE(target) << "row " << c.row << " modifiers " << c.modifiers;
        Looks look{};
        look.before = take(c.row);
        ui.Hold(c.modifiers);
        target->DoDragEnter(nullptr);
        ui.Hold(0);
        harness::Ui::RunMessages();
        look.over = take(c.row);
        target->DoDragLeave(nullptr);
        harness::Ui::RunMessages();
        look.after = take(c.row);
        looks.push_back(look);
    }

    const auto checked = testing_support::pngcheckAll(taken);
    EXPECT_EQ(checked.exitCode, 0) << checked.output;
    // The pixels of each picture, a line each: "r,g,b|r,g,b".
    const auto read = testing_support::runPython(R"(import sys
from PIL import Image
for k in range(1, len(sys.argv), 4):
    image = Image.open(sys.argv[k]).convert("RGB")
    x, y, left = (int(float(v)) for v in sys.argv[k + 1:k + 4])
    print("%d,%d,%d|%d,%d,%d" % (image.getpixel((x, y)) + image.getpixel((left - 2, y))))
)",
                                                 points);
    ASSERT_EQ(read.exitCode, 0) << read.output;
    std::vector<std::string> pixels;
    std::istringstream lines(read.output);
    for (std::string line; std::getline(lines, line);) {
        while (!line.empty() && line.back() == '\r') line.pop_back();
        pixels.push_back(line);
    }
    ASSERT_EQ(pixels.size(), taken.size()) << read.output;

    const std::string kSelectionColour = "49,106,197";
    const auto middleOf = [](const std::string& both) { return both.substr(0, both.find('|')); };
    for (std::size_t n = 0; n < looks.size(); ++n) {
        const auto& c = cases[n];
        const std::string label = "row " + std::to_string(c.row) + " modifiers " + std::to_string(c.modifiers);
        const std::string& before = pixels[looks[n].before];
        const std::string& over = pixels[looks[n].over];
        EXPECT_NE(middleOf(before), kSelectionColour) << label;
        if (c.takes) {
            EXPECT_EQ(middleOf(over), kSelectionColour) << label;
        } else {
            EXPECT_NE(middleOf(over), middleOf(before)) << label << ": the refusal icon at the middle";
            EXPECT_EQ(over.find(kSelectionColour), std::string::npos) << label;
        }
        EXPECT_EQ(pixels[looks[n].after], before) << label;
    }
}

}  // namespace
