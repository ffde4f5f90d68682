/*
 * Keeps a tree of rows and shows it as a flat scrolling list. The tree is held in rootRows_ and
 * each row's children; openedRows_ is the depth-first list of rows on display, and sizing,
 * neighbour lookup and revealing all read it. OpenRow and CloseRow rebuild that list and then the
 * content size. Adding rows or setting columns only stores data, so the display follows once
 * RebuildOpenedRows and UpdateContentSize have run. BuildInnerView must come first, as sizing and
 * scrolling return early without its views.
 */
#include "canvas_controls/UI_MultiColumnTree.h"

#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_theme/Theme.h"

namespace zelui::ui {

MultiColumnTreeRow::MultiColumnTreeRow() = default;
MultiColumnTreeRow::~MultiColumnTreeRow() = default;

UI_MultiColumnTree::UI_MultiColumnTree(float rowHeight) : rowHeight_(rowHeight) { SetName("UI_MultiColumnTree"); }

UI_MultiColumnTree::~UI_MultiColumnTree() {
    // A capture may still hold the inner view; it must not reach back.
    if (innerView_) innerView_->tree = nullptr;
}

void UI_MultiColumnTree::BuildInnerView() {
    innerView_ = CountedRef<UI_MultiColumnTreeInnerView>(new UI_MultiColumnTreeInnerView(this));
    innerView_->SetBounds({0, 0, 10, 10});
    CountedRef<TreeScrollView> scroll(new TreeScrollView(innerView_.get()));
    scrollView_ = scroll.get();
    AddChild(scroll.get());
    const RectF local = GetBounds(false);
    scroll->SetContentRect(local);
    scroll->SetVisible(true);
    scroll->SetBounds(local);
    innerView_->scrollView = scrollView_;
    LayoutChildren(local);
    Invalidate(nullptr);
}

void UI_MultiColumnTree::RemoveAllRows() {
    // Keeps the tree alive to the end, even if code reached from the calls below lets go of the
    // last outside reference.
    CountedRef<UI_MultiColumnTree> keep(this);
    rootRows_.clear();
    openedRows_.clear();
    // Both lists are already empty here, so code reached from the deselection finds no stale rows.
    DeselectAll(false);
    if (innerView_) innerView_->RemoveTriangles(false);
    LayoutChildren(GetBounds(false));
    Invalidate(nullptr);
}

void UI_MultiColumnTree::AddRootRow(const TreeRowRef& row) {
    if (!row) return;
    row->parent = nullptr;
    rootRows_.push_back(row);
}

void UI_MultiColumnTree::AddChildRow(const TreeRowRef& parent, const TreeRowRef& row) {
    // Only a row placed directly under itself is refused. The caller must keep longer cycles out,
    // since RebuildOpenedRows follows children without checking for them.
    if (!parent || !row || parent == row) return;
    // The parent's list holds the child by counted reference, while the way back is taken from a
    // bare pointer, so the two do not keep each other alive.
    row->parent = parent.get();
    parent->children.push_back(row);
}

void UI_MultiColumnTree::SetColumns(const std::vector<float>& widths) {
    columnWidths_ = widths;
    columnCount_ = unsigned(widths.size());
}

void UI_MultiColumnTree::LayoutChildren(const RectF& bounds) {
    if (!scrollView_) return;
    scrollView_->SetBounds(bounds);
    scrollView_->LayoutToBounds();
}

// Adds up the displayed rows and column widths and gives the result to the scroller. Each row
// takes its height plus one for the separator: three plain rows of height 20 need 63. Columns of
// 100 and 60 give 10 + 101 + 61 = 172.
void UI_MultiColumnTree::UpdateContentSize() {
    if (!scrollView_ || !innerView_) return;
    innerView_->RemoveTriangles(true);
    float height = 0;
    bool anyDetail = false;
    for (const TreeRowRef& row : openedRows_) {
        height += rowHeight_ + 1;
        if (row->open && row->hasDetailView) {
            height += row->detailHeight;
            anyDetail = true;
        }
    }
    // An empty tree still gets a height of 10, so the content rectangle never collapses to
    // nothing.
    if (!(height > 0)) height = 10;
    float width = 10;
    for (unsigned c = 0; c < columnCount_ && c < columnWidths_.size(); ++c) width += columnWidths_[c] + 1;
    if (anyDetail)
        for (const TreeRowRef& row : openedRows_)
            if (row->open && row->detailView) {
                // Only the width is changed; the detail view keeps the position and height it had.
                RectF bounds = row->detailView->GetBounds(true);
                bounds.width = width;
                row->detailView->SetBounds(bounds);
            }
    scrollView_->SetContentRect({0, 0, width, height});
    LayoutChildren(GetBounds(false));
    scrollView_->LayoutToBounds();
    scrollView_->Invalidate(nullptr);
    innerView_->Invalidate(nullptr);
}

void UI_MultiColumnTree::OpenRow(MultiColumnTreeRow* row) {
    if (!row) return;
    TreeRowRef keep(row);
    row->open = true;
    // Sorting comes before the rebuild because the rebuild copies the order of children into
    // openedRows_.
    SortOpenSubtree(row);
    RebuildOpenedRows();
    UpdateContentSize();
    if (row->detailView) row->detailView->SetVisible(true);
}

void UI_MultiColumnTree::CloseRow(MultiColumnTreeRow* row) {
    if (!row) return;
    TreeRowRef keep(row);
    // Only this row's flag changes. Descendants keep their own open flags, so opening the row
    // again brings back the same expanded branches.
    row->open = false;
    RebuildOpenedRows();
    UpdateContentSize();
    if (row->detailView) row->detailView->SetVisible(false);
}

// Sorts a row's children and goes down through open rows only. A closed branch is left as it is
// and gets its turn when OpenRow opens it. Without compareRows the rows keep the order they were
// added in.
void UI_MultiColumnTree::SortOpenSubtree(MultiColumnTreeRow* row) {
    if (!compareRows || !row || !row->open) return;
    const auto compare = compareRows;
    // std::list::sort is a stable merge sort.
    row->children.sort([&](const TreeRowRef& a, const TreeRowRef& b) { return compare(a.get(), b.get()); });
    for (const TreeRowRef& child : row->children) SortOpenSubtree(child.get());
}

// Flattens the tree into display order. Each stack entry is a position in one list of children and
// its end. With A open over B and D, and B open over C, the walk lists A and B, pushes B's
// children, lists C, pops back and lists D.
void UI_MultiColumnTree::RebuildOpenedRows() {
    openedRows_.clear();
    // Depth first without recursion: trees may be deep.
    std::vector<std::pair<std::list<TreeRowRef>::const_iterator, std::list<TreeRowRef>::const_iterator>> stack;
    for (const TreeRowRef& root : rootRows_) {
        openedRows_.push_back(root);
        // A row with a detail view never lists children: when it is open, the detail area takes
        // their place.
        if (!root->open || root->hasDetailView) continue;
        stack.emplace_back(root->children.begin(), root->children.end());
        while (!stack.empty()) {
            auto& [next, end] = stack.back();
            if (next == end) {
                stack.pop_back();
                continue;
            }
            // The row is copied and the position advanced before the push below. That push may
            // move the stack's storage, after which next and end would refer to freed memory.
            const TreeRowRef row = *next++;
            openedRows_.push_back(row);
            if (row->open && !row->hasDetailView && !row->children.empty())
                stack.emplace_back(row->children.begin(), row->children.end());
        }
    }
}

int UI_MultiColumnTree::OpenedIndexOf(const MultiColumnTreeRow* row) const {
    for (std::size_t i = 0; i < openedRows_.size(); ++i)
        if (openedRows_[i].get() == row) return int(i);
    // Reached for a row that is not on display, for instance one under a closed parent.
    return -1;
}

MultiColumnTreeRow* UI_MultiColumnTree::PreviousOpenedRow(const MultiColumnTreeRow* row) const {
    const int i = OpenedIndexOf(row);
    // Index 0 has nothing before it and -1 means not displayed; both give null.
    return i > 0 ? openedRows_[std::size_t(i - 1)].get() : nullptr;
}

MultiColumnTreeRow* UI_MultiColumnTree::NextOpenedRow(const MultiColumnTreeRow* row) const {
    const int i = OpenedIndexOf(row);
    // The test for i >= 0 matters: -1 converted and increased by one becomes 0, which would return
    // the first row for a row that is not displayed.
    return i >= 0 && std::size_t(i) + 1 < openedRows_.size() ? openedRows_[std::size_t(i) + 1].get() : nullptr;
}

std::u16string UI_MultiColumnTree::GetRowText(MultiColumnTreeRow* row, unsigned column) {
    if (!getRowText) return {};
    // The call goes through a copy, so a handler may replace or clear getRowText without
    // destroying the function that is running. The other single-handler calls below do the same.
    const auto get = getRowText;
    return get(row, column);
}

void UI_MultiColumnTree::RevealRow(MultiColumnTreeRow* row) {
    if (!row || !scrollView_) return;
    // Where the walk puts the row now: the cells stored by the last drawing pass
    // lag behind rows opened or closed since.
    const int i = OpenedIndexOf(row);
    if (i < 0) return;
    float top = 0;
    for (int k = 0; k < i; ++k) {
        const MultiColumnTreeRow* before = openedRows_[std::size_t(k)].get();
        top += rowHeight_ + 1 + (before->open && before->hasDetailView ? before->detailHeight + 1 : 0);
    }
    // The rectangle covers the row line alone, without its detail area, and is only 1 wide at the
    // left edge, so it asks for no particular column.
    scrollView_->RevealRowRect({0, top, 1, rowHeight_}, true);
}

void UI_MultiColumnTree::Draw(Drawbot& drawbot) {
    DrawBackground(drawbot);
    {
        // The clip lasts only for this block, so the frame drawn afterwards is not cut by it. The
        // frame comes last to lie on top of the children.
        SurfaceStateScope state(drawbot);
        const RectF b = GetBounds(false);
        // Half a unit is cut from each side: a width of 100 starting at 0 is clipped to 0.5
        // through 99.5.
        ClipToRect(drawbot, {b.x + 0.5f, b.y + 0.5f, b.width - 1, b.height - 1});
        DrawChildren(drawbot);
    }
    DrawFrame(drawbot);
}

void UI_MultiColumnTree::DrawBackground(Drawbot& drawbot) {
    const RectF b = GetBounds(false);
    if (!DrawCustomBackground(drawbot, b.x, b.y, b.width, b.height))
        FillRectColor(b, drawbot, ThemeGetColor(kColor_ListBoxContentNormal));
}

void UI_MultiColumnTree::DrawFrame(Drawbot& drawbot) {
    const RectF b = GetBounds(false);
    // Drag feedback outranks focus, and the focus colour needs both the focus and drawFocusRing.
    const ColorID outer = dragFeedback ? 244 : (HasFocus(true) && drawFocusRing) ? 161 : 232;
    // The stroke keeps inside the rectangle it is given.
    StrokeRoundedRect({}, drawbot, b, ThemeGetColor(outer), 0, 1.0f);
    if (dragFeedback)
        StrokeRoundedRect({}, drawbot, {b.x + 1, b.y + 1, b.width - 2, b.height - 2},
                          ThemeGetColor(kColor_MultiTreeControlFrameInnerGlow), 0, 1.0f);
}

int UI_MultiColumnTree::DrawCell(Drawbot& drawbot, MultiColumnTreeRow* row, unsigned column, float x, float y,
                                 float width, float height) {
    if (!drawCellHandler) return 0;
    const auto draw = drawCellHandler;
    return draw(drawbot, row, column, x, y, width, height);
}

bool UI_MultiColumnTree::DrawCustomBackground(Drawbot& drawbot, float x, float y, float width, float height) {
    if (!drawBackgroundHandler) return false;
    const auto draw = drawBackgroundHandler;
    draw(drawbot, x, y, width, height);
    // True means a handler was called, whatever it painted; DrawBackground then leaves out the
    // theme's fill.
    return true;
}

void UI_MultiColumnTree::NotifyRowViewsChanged(MultiColumnTreeRow* row) { rowViewsChangedHandlers.Send(row); }

void UI_MultiColumnTree::NotifySelectionChanged(const TreeRowList& previous) {
    selectionChangedHandlers.Send(previous);
}

void UI_MultiColumnTree::NotifyRowDoubleClicked(MultiColumnTreeRow* row, const PointT<float>& point,
                                                std::uint8_t modifiers) {
    rowDoubleClickHandlers.Send(row, point, modifiers);
}

bool UI_MultiColumnTree::ShowContextMenu(MultiColumnTreeRow* row, const PointT<float>& point, UI_Node* node) {
    if (!contextMenuHandler) return false;
    const auto show = contextMenuHandler;
    return show(row, point, node);
}

void UI_MultiColumnTree::BeginDrag(const MouseEvent& event) {
    if (!beginDragHandler) return;
    const auto begin = beginDragHandler;
    begin(event);
}

// Returns the handler's own answer. Without a handler the answer is false, so the drag is reported
// as not handled.
bool UI_MultiColumnTree::HandleDragAndDrop(int kind, const TreeDragData* data) {
    if (!dragDropHandler) return false;
    const auto handle = dragDropHandler;
    return handle(kind, data);
}

void UI_MultiColumnTree::NotifyCellVisited(MultiColumnTreeRow* row, unsigned column, const RectF& cell) {
    if (!cellVisitedHandler) return;
    const auto visited = cellVisitedHandler;
    visited(row, column, cell);
}

bool UI_MultiColumnTree::OnDragEnter(IDataObject* data, DWORD keyState, const PointT<float>& point, DWORD* effect) {
    // The record lives in this call's frame, so the handler must not keep its address. The effect
    // pointer is passed on as received, which lets the handler write its result through it.
    // OnDragOver and OnDrop work the same way.
    const TreeDragData record{data, keyState, point, effect};
    return HandleDragAndDrop(kTreeDragEnter, &record);
}

bool UI_MultiColumnTree::OnDragOver(IDataObject* data, DWORD keyState, const PointT<float>& point, DWORD* effect) {
    const TreeDragData record{data, keyState, point, effect};
    return HandleDragAndDrop(kTreeDragOver, &record);
}

bool UI_MultiColumnTree::OnDrop(IDataObject* data, DWORD keyState, const PointT<float>& point, DWORD* effect) {
    const TreeDragData record{data, keyState, point, effect};
    return HandleDragAndDrop(kTreeDrop, &record);
}

}  // namespace zelui::ui
