/*
 * Drives a multi-column tree control in a window with mouse and key input, then checks its layout,
 * selection, notices, cell views and printed pixels. The shared fixture makes a tree with one
 * column 150 wide; a test adds rows, sets options and calls Finish, which lists the opened rows,
 * sizes the content and paints. Painting also leaves the cell rectangles that the row-click helper
 * aims at, so a row has to be drawn before it can be clicked. Much of the expected geometry
 * follows from a row pitch of 19, the row height of 18 plus one.
 */
#include "canvas_controls/UI_DisclosureTriangleButton.h"
#include "canvas_controls/UI_MultiColumnTree.h"
#include "support/TestDepth.h"
#include "testing/RandomGestures.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace controls_testing;

// The tree calls back into this fixture: it looks up a row's text in the map by the row's address,
// and each selection notice raises the counter. Tests compare the counter with a value taken just
// before the action, because earlier selections have been counted too.
class Trees : public GestureTest {
protected:
    static constexpr float kRowHeight = 18.0f;

    Trees() { Make(); }

    // A tree already in the window is removed first, so that a second call does not leave two in
    // place. The notice counter starts again from zero, since the counting handler belongs to the
    // new tree.
    void Make(RectF bounds = {10, 10, 200, 150}) {
        if (tree) window->RemoveChild(tree.get());
        tree = addView<UI_MultiColumnTree>(window.get(), bounds, kRowHeight);
        tree->SetWantsFocus(true);
        tree->BuildInnerView();
        tree->SetColumns({150});
        tree->getRowText = [this](MultiColumnTreeRow* row, unsigned) { return texts[row]; };
        selectionNotices = 0;
        tree->selectionChangedHandlers.Add(
            std::make_shared<std::function<void(const TreeRowList&)>>([this](const TreeRowList&) { ++selectionNotices; }));
    }

    // The text is stored before the row joins the tree, so a lookup made during the adding finds
    // it; for an unknown row the map would quietly insert an empty string. Entries outlive their
    // rows, and a later row at the same address overwrites the old text.
    TreeRowRef Row(const std::u16string& text, const TreeRowRef& parent = {}) {
        TreeRowRef row(new MultiColumnTreeRow);
        texts[row.get()] = text;
        if (parent)
            tree->AddChildRow(parent, row);
        else
            tree->AddRootRow(row);
        return row;
    }

    // Rebuilt, sized and painted, as an owner leaves it.
    void Finish() {
        tree->RebuildOpenedRows();
        tree->UpdateContentSize();
        Paint();
    }

    // UpdateWindow paints at once, but only if some part of the window is invalid. The first pump
    // lets queued work invalidate it beforehand, and the second handles whatever the painting
    // itself has queued.
    void Paint() {
        Pump();
        UpdateWindow(Handle());
        Pump();
    }

    float ContentHeight() { return tree->GetScrollView()->GetContentRect().height; }

    // A point of the inner view, in client coordinates.
    POINT At(float x, float y) { return ClientPoint(tree->GetInnerView(), {x, y}); }
    // Aims 10 units into the first column and halfway down the row. The rectangle is read with
    // at(), which throws for a row that has not been laid out by a paint, instead of clicking at a
    // made-up place.
    POINT OnRow(const TreeRowRef& row) {
        const RectF cell = row->cellRects.at(0);
        return At(cell.x + 10, cell.y + cell.height / 2);
    }

    void ClickAt(POINT at, std::uint8_t modifiers = 0) { ClickWith(at, modifiers); }

    TreeRowList Selected() { return tree->SelectedRows(); }

    CountedRef<UI_MultiColumnTree> tree;
    std::map<MultiColumnTreeRow*, std::u16string> texts;
    int selectionNotices = 0;
};

// One row is 18 + 1 = 19 high, and the root with its three children 4 * 19 = 76. No Finish follows
// OpenRow or CloseRow, so those calls must themselves update the opened rows and the content size.
TEST_F(Trees, OpeningARowShowsItsChildrenAndGrowsTheContent) {
    TreeRowRef root = Row(u"root");
    for (const char16_t* text : {u"a", u"b", u"c"}) Row(text, root);
    Finish();
    EXPECT_EQ(tree->OpenedRows().size(), 1u);
    EXPECT_EQ(ContentHeight(), 19.0f);
    tree->OpenRow(root.get());
    EXPECT_EQ(tree->OpenedRows().size(), 4u);
    EXPECT_EQ(ContentHeight(), 76.0f);
    tree->CloseRow(root.get());
    EXPECT_EQ(ContentHeight(), 19.0f);
}

// Opening leaves two rows in the list, the root and its neighbour, since the child gives way to
// the detail view. The content grows by exactly 40, with no extra divider unit, and the view
// starts at 18, directly under its row. Closing hides the view but keeps the object.
TEST_F(Trees, ARowWithADetailViewShowsItInsteadOfItsChildren) {
    TreeRowRef root = Row(u"root");
    root->hasDetailView = true;
    root->detailHeight = 40;
    Row(u"hidden child", root);
    Row(u"next");
    Finish();
    const float closed = ContentHeight();
    tree->OpenRow(root.get());
    Paint();
    EXPECT_EQ(tree->OpenedRows().size(), 2u);
    EXPECT_EQ(ContentHeight(), closed + 40);
    ASSERT_TRUE(root->detailView);
    EXPECT_TRUE(root->detailView->IsVisible());
    EXPECT_EQ(root->detailView->GetBounds(true).y, kRowHeight);
    EXPECT_EQ(root->detailView->GetBounds(true).height, 40.0f);
    tree->CloseRow(root.get());
    EXPECT_FALSE(root->detailView->IsVisible());
}

TEST_F(Trees, EachLevelIsIndentedByTwentyAndNarrowerByAsMuch) {
    TreeRowRef root = Row(u"root");
    TreeRowRef child = Row(u"child", root);
    TreeRowRef grandchild = Row(u"grandchild", child);
    // The flags are set directly on the rows, so nothing is listed until Finish rebuilds the
    // opened rows from them.
    root->open = child->open = true;
    Finish();
    struct Case {
        TreeRowRef row;
        float x, width;
    };
    // A root cell starts at 1 + 20 = 21 and keeps 150 - 20 = 130 of the column. A grandchild has
    // three indents: it starts at 1 + 60 = 61 and is 150 - 60 = 90 wide.
    for (const Case& c : {Case{root, 21, 130}, Case{child, 41, 110}, Case{grandchild, 61, 90}}) {
        SCOPED_TRACE(c.x);
        // Checked before the lookups below, because operator[] would insert an empty rectangle for
        // a cell that was never drawn.
        ASSERT_TRUE(c.row->cellRects.count(0));
        EXPECT_EQ(c.row->cellRects[0].x, c.x);
        EXPECT_EQ(c.row->cellRects[0].width, c.width);
    }
    // Without the root indent every level moves left by 20, the root from 21 to 1 and the
    // grandchild from 61 to 41. The option is a plain field, so the inner view has to be
    // invalidated by hand before the paint can lay the cells out again.
    tree->indentRoots = false;
    tree->GetInnerView()->Invalidate(nullptr);
    Paint();
    EXPECT_EQ(root->cellRects[0].x, 1.0f);
    EXPECT_EQ(grandchild->cellRects[0].x, 41.0f);
}

// The click only starts the turn; the row opens when the turn is over, and the handler hears of it
// exactly once. Messages therefore have to be pumped until the flag changes, with a limit so that
// a triangle that never finishes fails the test instead of hanging it.
TEST_F(Trees, ADisclosureTriangleOpensItsRowAfterTurning) {
    TreeRowRef root = Row(u"root");
    Row(u"child", root);
    std::vector<std::pair<MultiColumnTreeRow*, bool>> opened;
    tree->rowOpenedHandler = [&](MultiColumnTreeRow* row, bool open) { opened.emplace_back(row, open); };
    Finish();
    UI_DisclosureTriangleButton* triangle = tree->GetInnerView()->TriangleOf(root.get());
    ASSERT_NE(triangle, nullptr);
    EXPECT_TRUE(triangle->IsVisible());
    EXPECT_EQ(triangle->GetBounds(true).x, root->cellRects[0].x - 18);
    Click(triangle);
    EXPECT_FALSE(root->open);  // still turning
    pumpUntil([&] { Pump(); return root->open; }, 1500);
    EXPECT_TRUE(root->open);
    EXPECT_EQ(tree->OpenedRows().size(), 2u);
    EXPECT_EQ(opened, (std::vector<std::pair<MultiColumnTreeRow*, bool>>{{root.get(), true}}));
    Paint();
    // The triangle is looked up again because the opening has rebuilt the rows, and the earlier
    // pointer need not be the current button. The one shown now must already stand in the open
    // position, with value 1.
    UI_DisclosureTriangleButton* fresh = tree->GetInnerView()->TriangleOf(root.get());
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->IsVisible());
    EXPECT_EQ(fresh->GetValue(), 1);
}

TEST_F(Trees, AMarqueeOverEmptySpaceSelectsTheRowsItTouchesAndScrollsAtTheEdge) {
    TreeRowList rows;
    for (int i = 0; i < 30; ++i) rows.push_back(Row(u"row"));
    Finish();
    tree->SelectRow(rows[5].get(), true, true);
    const int before = selectionNotices;
    // The column ends at 1 + 150 = 151, so x = 170 lies beside the cells even though y = 5 is
    // level with the first row. That makes it a press on empty space.
    const POINT start = At(170, 5);
    Press(start);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(selectionNotices, before + 1);  // the press on empty space cleared it
    // Here y = 2 * 19 + 5 = 43 lies in the third row. The marquee now spans rows 0 to 2, but with
    // single selection only the last one reached stays selected.
    MoveTo(At(100, 2 * 19 + 5));
    EXPECT_EQ(Selected(), (TreeRowList{rows[2]}));
    EXPECT_TRUE(tree->GetInnerView()->marqueeActive);
    const RectF visible = tree->GetScrollView()->GetVisibleContentRect();
    // The target is 30 below the visible part. Moving there has to scroll the content, and the
    // selection still holds one row at the end.
    MoveTo(At(100, visible.y + visible.height + 30));
    EXPECT_GT(tree->GetScrollView()->GetVisibleContentRect().y, 0);
    Release(At(100, visible.y + visible.height + 30));
    EXPECT_FALSE(tree->GetInnerView()->marqueeActive);
    EXPECT_EQ(Selected().size(), 1u);
}

// The same drag as in single selection, from row 0 down to y = 43, now keeps all three rows it
// crosses, in tree order.
TEST_F(Trees, AMarqueeInMultipleSelectionKeepsEveryRowItTouches) {
    TreeRowList rows;
    for (int i = 0; i < 6; ++i) rows.push_back(Row(u"row"));
    tree->multipleSelection = true;
    Finish();
    Press(At(170, 5));
    MoveTo(At(100, 2 * 19 + 5));
    Release(At(100, 2 * 19 + 5));
    EXPECT_EQ(Selected(), (TreeRowList{rows[0], rows[1], rows[2]}));
}

// The Shift click selects rows 1 to 3. Pressing row 2 inside that group changes nothing yet; only
// the release, with no move in between, reduces the selection to row 2.
TEST_F(Trees, APlainPressOnASelectedRowKeepsTheOthersUntilTheRelease) {
    TreeRowList rows;
    for (int i = 0; i < 5; ++i) rows.push_back(Row(u"row"));
    tree->multipleSelection = true;
    Finish();
    ClickAt(OnRow(rows[1]));
    ClickAt(OnRow(rows[3]), kModifierShift);
    EXPECT_EQ(Selected(), (TreeRowList{rows[1], rows[2], rows[3]}));
    Press(OnRow(rows[2]));
    EXPECT_EQ(Selected().size(), 3u);
    Release(OnRow(rows[2]));
    EXPECT_EQ(Selected(), (TreeRowList{rows[2]}));
    // A Control click adds row 4 and leaves a range reset pending, which the next Shift move acts
    // on. A second Control click on the same row takes it out again.
    ClickAt(OnRow(rows[4]), kModifierControl);
    EXPECT_EQ(Selected(), (TreeRowList{rows[2], rows[4]}));
    EXPECT_TRUE(tree->PendingRangeReset());
    ClickAt(OnRow(rows[4]), kModifierControl);
    EXPECT_EQ(Selected(), (TreeRowList{rows[2]}));
}

// Row 1 stays the fixed end of the range. Shift on row 4 gives rows 1 to 4, and Shift on row 2,
// already inside, cuts the range back to rows 1 and 2.
TEST_F(Trees, ShiftClicksGrowAndShrinkTheRangeFromTheCurrentRow) {
    TreeRowList rows;
    for (int i = 0; i < 6; ++i) rows.push_back(Row(u"row"));
    tree->multipleSelection = true;
    Finish();
    ClickAt(OnRow(rows[1]));
    ClickAt(OnRow(rows[4]), kModifierShift);
    EXPECT_EQ(Selected(), (TreeRowList{rows[1], rows[2], rows[3], rows[4]}));
    ClickAt(OnRow(rows[2]), kModifierShift);  // selected: the rows past it go
    EXPECT_EQ(Selected(), (TreeRowList{rows[1], rows[2]}));
    // With multiple selection off, Shift has no effect on the range: the clicked row replaces the
    // two still selected.
    tree->multipleSelection = false;
    ClickAt(OnRow(rows[5]), kModifierShift);
    EXPECT_EQ(Selected(), (TreeRowList{rows[5]}));
}

TEST_F(Trees, ArrowKeysStepOpenAndClose) {
    TreeRowRef first = Row(u"first");
    TreeRowRef child = Row(u"child", first);
    TreeRowRef second = Row(u"second");
    Finish();
    tree->TakeFocus();
    struct Step {
        int key;
        std::uint8_t modifiers;
        TreeRowRef selected;
        bool firstOpen;
    };
    // The steps form one sequence, each starting from the state the one before has left, so their
    // order matters. Once open, the rows run first, child, second. Left on the second row
    // therefore goes up to the child, the next Left to the first row, and the last one closes that
    // row while it stays selected.
    const Step steps[] = {
        {VK_DOWN, 0, first, false},          // nothing selected: the first row
        {VK_RIGHT, 0, first, true},          // closed with children: opens, stays
        {VK_RIGHT, 0, child, true},          // open: moves on
        {VK_DOWN, 0, second, true},
        {VK_DOWN, 0, second, true},          // the last row stays
        {VK_UP, kModifierControl, second, true},  // not handled
        {VK_LEFT, 0, child, true},           // cannot close: acts as Up
        {VK_LEFT, 0, first, true},
        {VK_LEFT, 0, first, false},          // open: closes
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << "key " << step.key);
        Tap(step.key, step.modifiers);
        // Stops the test here if the count is wrong, since back() on an empty list is undefined.
        ASSERT_EQ(Selected().size(), 1u);
        EXPECT_EQ(Selected().back(), step.selected);
        EXPECT_EQ(first->open, step.firstOpen);
    }
}

// From row 1 two Shift moves reach row 3, and Shift with Up gives up that far end again, leaving
// rows 1 and 2. Row 2 is then current, so the plain Up lands on row 1.
TEST_F(Trees, ShiftArrowsGrowAndShrinkTheSelection) {
    TreeRowList rows;
    for (int i = 0; i < 4; ++i) rows.push_back(Row(u"row"));
    tree->multipleSelection = true;
    Finish();
    tree->TakeFocus();
    ClickAt(OnRow(rows[1]));
    Tap(VK_DOWN, kModifierShift);
    Tap(VK_DOWN, kModifierShift);
    EXPECT_EQ(Selected(), (TreeRowList{rows[1], rows[2], rows[3]}));
    Tap(VK_UP, kModifierShift);
    EXPECT_EQ(Selected(), (TreeRowList{rows[1], rows[2]}));
    Tap(VK_UP);  // a plain move onto a selected row makes it the only one
    EXPECT_EQ(Selected(), (TreeRowList{rows[1]}));
}

// After the Control click rows 0 and 2 are selected with a gap between them. The Shift move drops
// row 0, extends from row 2 to row 3 and uses up the pending reset.
TEST_F(Trees, AShiftMoveAfterAControlClickFirstCollapsesToTheCurrentRow) {
    TreeRowList rows;
    for (int i = 0; i < 5; ++i) rows.push_back(Row(u"row"));
    tree->multipleSelection = true;
    Finish();
    ClickAt(OnRow(rows[0]));
    ClickAt(OnRow(rows[2]), kModifierControl);
    EXPECT_EQ(Selected(), (TreeRowList{rows[0], rows[2]}));
    Tap(VK_DOWN, kModifierShift);
    EXPECT_EQ(Selected(), (TreeRowList{rows[2], rows[3]}));
    EXPECT_FALSE(tree->PendingRangeReset());
}

TEST_F(Trees, DraggingFromARowAsksTheOwnerOnceAndDropsAreItsToAccept) {
    TreeRowList rows;
    for (int i = 0; i < 3; ++i) rows.push_back(Row(u"row"));
    Finish();
    int drags = 0;
    tree->beginDragHandler = [&](const MouseEvent& event) {
        ++drags;
        EXPECT_EQ(event.kind, kMouseMove);
    };
    const POINT from = OnRow(rows[1]);
    // Both moves belong to one press. The first, 5 pixels each way, is enough to start the drag,
    // and the second must not ask the owner again.
    Press(from);
    MoveTo({from.x + 5, from.y + 5});
    MoveTo({from.x + 9, from.y + 9});
    Release({from.x + 9, from.y + 9});
    EXPECT_EQ(drags, 1);
    // Without a drop handler the tree refuses drops; setting one is what makes it accept them.
    EXPECT_FALSE(tree->AcceptsDrops());
    std::vector<int> kinds;
    tree->dragDropHandler = [&](int kind, const TreeDragData* data) {
        kinds.push_back(kind);
        EXPECT_EQ(data == nullptr, kind == kTreeDragLeave);
        return true;
    };
    EXPECT_TRUE(tree->AcceptsDrops());
    DWORD effect = 0;
    // The four calls reach the handler as kinds 0 to 3: enter, over, leave and drop. The data
    // object is null throughout, yet the handler gets tree drag data for each kind but leave.
    EXPECT_TRUE(tree->OnDragEnter(nullptr, 0, {1, 1}, &effect));
    EXPECT_TRUE(tree->OnDragOver(nullptr, 0, {1, 1}, &effect));
    tree->OnDragLeave();
    EXPECT_TRUE(tree->OnDrop(nullptr, 0, {1, 1}, &effect));
    EXPECT_EQ(kinds, (std::vector<int>{0, 1, 2, 3}));
}

// The test holds its own reference to the root, so the row can still be examined after the tree
// has let go of it. The notice, the empty row list and the lost triangle are immediate, while cell
// views go only with the next paint.
TEST_F(Trees, RemovingAllRowsClearsTheSelectionWithANoticeAndTheNextPaintTheViews) {
    TreeRowRef root = Row(u"root");
    Row(u"child", root);
    Finish();
    tree->SelectRow(root.get(), true, true);
    const int before = selectionNotices;
    tree->RemoveAllRows();
    EXPECT_EQ(selectionNotices, before + 1);
    EXPECT_TRUE(tree->OpenedRows().empty());
    EXPECT_EQ(tree->GetInnerView()->TriangleOf(root.get()), nullptr);
    Paint();
    EXPECT_TRUE(tree->RowsWithViews().empty());
    EXPECT_TRUE(root->cellViews.empty());
    Tap(VK_DOWN);  // no rows: keys do nothing
    EXPECT_TRUE(Selected().empty());
}

// The search starts after the selected row and ignores case, so 'B' finds the lower-case banana.
// The second 'a' goes from avocado past the row with empty text and round to Apple. A letter
// without a match leaves the selection alone.
TEST_F(Trees, TypingALetterSelectsTheNextRowStartingWithIt) {
    TreeRowRef apple = Row(u"Apple");
    TreeRowRef banana = Row(u"banana");
    TreeRowRef avocado = Row(u"avocado");
    Row(u"");
    Finish();
    tree->TakeFocus();
    Key(WM_CHAR, 'a');  // nothing selected: from the first row
    EXPECT_EQ(Selected(), (TreeRowList{apple}));
    Key(WM_CHAR, 'B');
    EXPECT_EQ(Selected(), (TreeRowList{banana}));
    Key(WM_CHAR, 'a');
    EXPECT_EQ(Selected(), (TreeRowList{avocado}));
    Key(WM_CHAR, 'a');  // wraps
    EXPECT_EQ(Selected(), (TreeRowList{apple}));
    Key(WM_CHAR, 'z');
    EXPECT_EQ(Selected(), (TreeRowList{apple}));
}

TEST_F(Trees, DoubleClicksAndRightPressesReachTheOwner) {
    TreeRowList rows;
    for (int i = 0; i < 3; ++i) rows.push_back(Row(u"row"));
    Finish();
    std::vector<MultiColumnTreeRow*> doubleClicked;
    tree->rowDoubleClickHandlers.Add(std::make_shared<std::function<void(MultiColumnTreeRow*, PointT<float>, std::uint8_t)>>(
        [&](MultiColumnTreeRow* row, PointT<float>, std::uint8_t) { doubleClicked.push_back(row); }));
    ClickAt(OnRow(rows[1]));
    EXPECT_TRUE(doubleClicked.empty());
    // The double-click message is posted directly, so the result does not depend on the system's
    // double-click time. The single click before it must not have reached the handler.
    PostMouse(WM_LBUTTONDBLCLK, OnRow(rows[1]), MK_LBUTTON);
    Release(OnRow(rows[1]));
    EXPECT_EQ(doubleClicked, (std::vector<MultiColumnTreeRow*>{rows[1].get()}));
    std::vector<std::pair<MultiColumnTreeRow*, PointT<float>>> menus;
    tree->contextMenuHandler = [&](MultiColumnTreeRow* row, PointT<float> point, UI_Node* node) {
        EXPECT_EQ(node, tree->GetInnerView());
        menus.emplace_back(row, point);
        return true;
    };
    tree->GetScrollView()->ScrollBy({0, 0}, std::nullopt, std::nullopt, true);
    const RectF cell = rows[2]->cellRects.at(0);
    PostMouse(WM_RBUTTONDOWN, At(cell.x + 10, cell.y + 5), MK_RBUTTON);
    PostMouse(WM_RBUTTONUP, At(cell.x + 10, cell.y + 5), 0);
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].first, rows[2].get());
    // The owner gets the point in the coordinates of the inner view, the same ones the cell
    // rectangles use, not in those of the window.
    EXPECT_EQ(menus[0].second.y, cell.y + 5);
    EXPECT_EQ(menus[0].second.x, cell.x + 10);
}

// Forty rows are 760 high in a tree of 150, so about eight are in view at a time. Row 30 starts at
// 30 * 19 = 570 and has no cell view at first.
TEST_F(Trees, ScrollingRowsOutOfSightRemovesTheirCellViews) {
    TreeRowList rows;
    for (int i = 0; i < 40; ++i) rows.push_back(Row(u"row"));
    std::vector<MultiColumnTreeRow*> changed;
    tree->rowViewsChangedHandlers.Add(std::make_shared<std::function<void(MultiColumnTreeRow*)>>(
        [&](MultiColumnTreeRow* row) { changed.push_back(row); }));
    Finish();
    EXPECT_FALSE(rows[0]->cellViews.empty());
    EXPECT_TRUE(rows[30]->cellViews.empty());
    EXPECT_EQ(rows[0]->cellViews[0]->GetParentNode(), tree->GetInnerView());
    // Drops the notices of the first paint, so that those found below come from the scrolling.
    // Scrolling by -500 moves the view down to where row 30 is in sight and row 0 is not, and both
    // rows must be reported.
    changed.clear();
    tree->GetScrollView()->ScrollBy({0, -500}, std::nullopt, std::nullopt, true);
    Paint();
    EXPECT_TRUE(rows[0]->cellViews.empty());
    EXPECT_FALSE(rows[30]->cellViews.empty());
    EXPECT_NE(std::find(changed.begin(), changed.end(), rows[0].get()), changed.end());
    EXPECT_NE(std::find(changed.begin(), changed.end(), rows[30].get()), changed.end());
    for (const auto& child : tree->GetInnerView()->Children())
        if (auto* cell = dynamic_cast<CellView*>(child.get())) {
            EXPECT_NE(std::find(tree->RowsWithViews().begin(), tree->RowsWithViews().end(), TreeRowRef(cell->row)),
                      tree->RowsWithViews().end());
        }
}

// Only first letters are compared, so b1 and b2 count as equal and must keep the order in which
// they were added. The comparison calls front(), so it needs rows with non-empty text. Opening the
// root is what sorts its children.
TEST_F(Trees, SortingOrdersTheChildrenOfAnOpenedRowStably) {
    TreeRowRef root = Row(u"root");
    TreeRowRef b1 = Row(u"b1", root), a = Row(u"a", root), b2 = Row(u"b2", root);
    tree->compareRows = [this](MultiColumnTreeRow* x, MultiColumnTreeRow* y) {
        return texts[x].front() < texts[y].front();
    };
    Finish();
    tree->OpenRow(root.get());
    EXPECT_EQ(tree->OpenedRows(), (TreeRowList{root, a, b1, b2}));
}

TEST_F(Trees, ThePictureShowsSelectedAndChildRowsDividersFramesAndTheMarquee) {
    palette.Assign({232, 233, 234, 236, 240, 246, 161, 244, 245});
    TreeRowRef root = Row(u"root");
    TreeRowRef child = Row(u"child", root);
    Row(u"second child", root);
    TreeRowRef other = Row(u"other");
    root->open = true;
    Finish();
    tree->SelectRow(root.get(), true, true);
    Paint();
    const testing_support::TempDir temp(L"tree");
    // Turns a pixel back into a palette id, so the checks below name ids instead of colour values.
    // The shift drops the low byte of the pixel and leaves three colour bytes.
    auto idAt = [&](const drawbot_testing::PngVerdict& picture, int x, int y) {
        return palette.Classify(picture.at(x, y) >> 8).first;
    };
    auto picture = PrintWindow(temp.path() / "rows.png");
    const int farRight = 10 + 190;  // past the column, still in the visible width
    EXPECT_EQ(idAt(picture, farRight, 10 + 9), 234u);            // the selected root
    EXPECT_EQ(idAt(picture, farRight, 10 + 19 + 9), 246u);       // a child row
    EXPECT_EQ(idAt(picture, farRight, 10 + 3 * 19 + 9), 233u);   // the other root
    EXPECT_EQ(idAt(picture, farRight, 10 + 19 - 1), 236u);       // the divider above row 1
    EXPECT_EQ(idAt(picture, farRight, 10 + 19), 240u);           // and its bevel
    EXPECT_EQ(idAt(picture, 10, 120), 232u);
    tree->TakeFocus();
    Paint();
    picture = PrintWindow(temp.path() / "focused.png");
    EXPECT_EQ(idAt(picture, 10, 120), 161u);
    // The feedback flag is a plain field, so the repaint has to be asked for. The left edge of the
    // tree is at x = 10; the drag frame is two pixels thick there, each with its own id.
    tree->dragFeedback = true;
    tree->Invalidate(nullptr);
    Paint();
    picture = PrintWindow(temp.path() / "drag.png");
    EXPECT_EQ(idAt(picture, 10, 120), 244u);
    EXPECT_EQ(idAt(picture, 11, 120), 245u);
    tree->dragFeedback = false;
    // A marquee from empty space across the child rows: its grey is blended over them.
    Press(At(180, 22));
    MoveTo(At(100, 50));
    Paint();
    picture = PrintWindow(temp.path() / "marquee.png");
    // Both samples lie in the same child row. The marquee ends at 10 + 180 = 190, so x = 196 shows
    // the bare row and x = 160 the blended one. Each channel should be about halfway to 133: a
    // bare 245 would give 189, with 8 allowed either way.
    const std::uint32_t under = picture.at(farRight - 4, 10 + 19 + 9) >> 8;
    const std::uint32_t blended = picture.at(10 + 150, 10 + 19 + 9) >> 8;
    for (int shift : {16, 8, 0}) {
        const int u = int((under >> shift) & 0xFF), b = int((blended >> shift) & 0xFF);
        EXPECT_NEAR(b, (u + 133) / 2, 8) << shift;
    }
    Release(At(100, 50));
}

// Random trees driven by random input, with owners that pull rows away mid-gesture.
TEST_F(Trees, RandomTreesAndInputLeaveCellViewsOnlyForDrawnRows) {
    // The fixed seed makes a failing run repeatable.
    std::mt19937 random(87);
    auto chance = [&](int percent) { return int(random() % 100) < percent; };
    // Can be called repeatedly on the same tree: the old rows go first, while the handlers and the
    // comparison stay, since they belong to the tree. Parents are picked only from rows made
    // earlier, so no cycle can arise.
    auto build = [&] {
        tree->RemoveAllRows();
        std::vector<TreeRowRef> all;
        const int count = 200 + int(random() % 2000);
        for (int i = 0; i < count; ++i) {
            TreeRowRef parent;
            if (!all.empty() && chance(80)) {
                // Deep chains now and then: the parent is the newest row.
                parent = chance(30) ? all.back() : all[random() % all.size()];
            }
            std::u16string text = chance(10) ? u"" : std::u16string(1 + random() % (chance(5) ? 3000 : 8), char16_t(u'a' + random() % 26));
            TreeRowRef row = Row(text, parent);
            row->open = chance(60);
            if (chance(5)) {
                row->hasDetailView = true;
                row->detailHeight = float(random() % 80);
            }
            all.push_back(row);
        }
        std::vector<float> widths;
        // Negative and zero widths are mixed in, so the layout also has to cope with columns that
        // have no room.
        for (int c = 0, n = 1 + int(random() % 4); c < n; ++c)
            widths.push_back(chance(20) ? -float(random() % 50) : chance(10) ? 0.0f : float(random() % 200));
        tree->SetColumns(widths);
        tree->multipleSelection = chance(50);
        tree->indentRoots = chance(70);
        tree->drawColumnDividers = chance(50);
        tree->RebuildOpenedRows();
        tree->UpdateContentSize();
    };
    bool rebuild = false;
    tree->selectionChangedHandlers.Add(std::make_shared<std::function<void(const TreeRowList&)>>(
        [&](const TreeRowList&) {
            // The owner changes the tree from inside its own notice. Rows may vanish or close
            // while the gesture that changed the selection is still being handled.
            if (chance(3)) tree->RemoveAllRows();
            if (chance(3) && !tree->OpenedRows().empty()) tree->CloseRow(tree->OpenedRows().front().get());
        }));
    tree->rowOpenedHandler = [&](MultiColumnTreeRow* row, bool) {
        if (chance(20)) tree->CloseRow(row);
        // Only sets a flag here. The new tree is built at the top of the next step, outside the
        // handler.
        if (chance(10)) rebuild = true;
    };
    tree->compareRows = [&](MultiColumnTreeRow* a, MultiColumnTreeRow* b) { return texts[a] < texts[b]; };
    build();
    tree->TakeFocus();
    const int kSteps = testing_support::testDepth(300, 15000);
    for (int step = 0; step < kSteps; ++step) {
        if (rebuild || chance(1)) {
            rebuild = false;
            build();
        }
        // The points reach up to 10 units beyond the tree on every side, so gestures can also
        // start or end outside it.
        const POINT at = ClientPoint(tree.get(), {float(random() % 220) - 10, float(random() % 170) - 10});
        RandomGesture(random, at, 26);
        if (step % 50 == 0) {
            // Ends any press still under way and paints, because views of rows that have gone are
            // removed by painting and not before.
            Release(at);
            Paint();
            UI_MultiColumnTreeInnerView* inner = tree->GetInnerView();
            const TreeRowList& withViews = tree->RowsWithViews();
            for (const auto& node : inner->Children())
                if (auto* cell = dynamic_cast<CellView*>(node.get())) {
                    ASSERT_NE(std::find(withViews.begin(), withViews.end(), TreeRowRef(cell->row)), withViews.end());
                }
            // The other half of the check: a row that still has views must also be among the
            // opened rows, not removed or inside a closed parent.
            for (const TreeRowRef& row : withViews)
                ASSERT_NE(tree->OpenedIndexOf(row.get()), -1);
        }
    }
    Release(At(0, 0));
}

}  // namespace
