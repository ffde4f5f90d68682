/*
 * Walks a tree's opened rows from top to bottom, working out each cell's rectangle and acting on
 * the cells in sight according to the mode. Each static entry builds a temporary, lets its
 * constructor do the whole walk, then reads the answer out of it. Run keeps the position in x_, y_
 * and indent_ and the current cell in row_, column_ and cell_; the helpers read these members, so
 * they depend on being called at the right point of its loop. A drawing walk also stores the cell
 * rectangles in the rows, and SyncRowViews uses them afterwards to place new views.
 */
#include "IterateOpenedRows.h"

#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_controls/UI_DisclosureTriangleButton.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_theme/Theme.h"

#include <algorithm>

namespace zelui::ui {

namespace {

constexpr float kIndentStep = 20.0f;

// Edges that merely touch do not count: a row from 20 to 30 is out of sight when the visible area
// starts at 30.
bool overlapsVertically(float top, float height, const RectF& visible) {
    return top < visible.y + visible.height && top + height > visible.y;
}

}  // namespace

void IterateOpenedRows::Draw(UI_MultiColumnTree& tree, Drawbot& drawbot) {
    IterateOpenedRows(kWalkDraw, tree, &drawbot, {}, {});
}

// The drawbot can be null because the drawing helpers are reached, or do anything, only in draw
// mode. The result is a plain pointer, null when no visited cell contains the point.
MultiColumnTreeRow* IterateOpenedRows::FindRow(UI_MultiColumnTree& tree, const PointT<float>& point) {
    return IterateOpenedRows(kWalkFindRow, tree, nullptr, point, {}).found_;
}

TreeRowList IterateOpenedRows::CollectRows(UI_MultiColumnTree& tree, const RectF& rect) {
    return IterateOpenedRows(kWalkCollectRows, tree, nullptr, {}, rect).result_;
}

IterateOpenedRows::IterateOpenedRows(int mode, UI_MultiColumnTree& tree, Drawbot* drawbot,
                                     const PointT<float>& point, const RectF& rect)
    : mode_(mode), tree_(tree), innerView_(tree.GetInnerView()), drawbot_(drawbot), point_(point), rect_(rect) {
    // Without both views the walk is skipped, so a search gives null and a collection gives an
    // empty list.
    if (!innerView_ || !tree.GetScrollView()) return;
    visible_ = tree.GetScrollView()->GetVisibleContentRect();
    Run();
}

void IterateOpenedRows::Run() {
    indent_ = tree_.indentRoots ? kIndentStep : 0;
    y_ = 0;
    const float rowHeight = tree_.GetRowHeight();
    const std::vector<float>& widths = tree_.ColumnWidths();
    // The owner's hooks may change the rows under the walk: the index is checked
    // on every step and the row in hand is held.
    const TreeRowList& rows = tree_.OpenedRows();
    TreeRowList drawn;
    bool seenVisible = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TreeRowRef held = rows[i];
        row_ = held.get();
        const bool detailShown = row_->hasDetailView && row_->open;
        // An open detail view adds its height plus one unit: with rows of 16 and a detail of 50
        // the extent is 67, and the next row starts 68 further down.
        const float extent = rowHeight + (detailShown ? row_->detailHeight + 1 : 0);
        const bool visible = overlapsVertically(y_, extent, visible_);
        if (seenVisible && !visible) break;
        if (visible && mode_ == kWalkDraw) {
            if (tree_.IsSelected(row_))
                FillSelectedRow();
            else if (row_->parent)
                FillChildRow();
        }
        x_ = 0;
        for (column_ = 0; column_ < tree_.ColumnCount(); ++column_) {
            const float width = column_ < widths.size() ? widths[column_] : 0.0f;
            // The first column gives up the indent from its width, so its right edge stays put at
            // every depth. With widths 100 and 50 and an indent of 20, the cells run from 21 to
            // 101 and from 102 to 152.
            cell_ = column_ == 0 ? RectF{indent_ + 1, y_, width - indent_, rowHeight}
                                 : RectF{x_ + 1, y_, width, rowHeight};
            x_ = cell_.x + cell_.width;
            if (mode_ == kWalkDraw) {
                // Stored even for rows still above the visible area, since the walk has to pass
                // them to add up y_.
                row_->cellRects[column_] = cell_;
                auto view = row_->cellViews.find(column_);
                if (view != row_->cellViews.end() && view->second) view->second->SetBounds(cell_);
            }
            // A collapsed column, or one the indent has used up, leaves just a divider and is not
            // visited. The negated test also catches a NaN width.
            if (!(cell_.width > 0)) {
                if (visible) DrawColumnDivider(true);
                continue;
            }
            const bool inSightAcross = cell_.x < visible_.x + visible_.width && cell_.x + cell_.width > visible_.x;
            // VisitCell returns true only when a search has its hit, so this early return never
            // skips the end of a drawing walk.
            if (visible && inSightAcross && VisitCell()) return;
        }
        if (mode_ == kWalkDraw && detailShown && row_->detailView)
            row_->detailView->SetBounds({0, y_ + rowHeight, tree_.GetBounds(false).width, row_->detailHeight});
        if (visible) DrawRowDivider();
        AdvanceIndent(row_, i + 1 < rows.size() ? rows[i + 1].get() : nullptr);
        y_ += rowHeight + 1 + (detailShown ? row_->detailHeight + 1 : 0);
        if (visible) {
            seenVisible = true;
            if (mode_ == kWalkDraw) drawn.push_back(held);
        }
    }
    // The other walks gather no drawn rows, and syncing with an empty list would take away the
    // views of every row.
    if (mode_ != kWalkDraw) return;
    DrawLastDivider();
    SyncRowViews(drawn);
}

// The stack holds the ancestors whose children are being walked. Going from A to its child A1,
// then to A1's child, adds 40; a root row after that matches no entry, so both are popped and the
// indent is back at its start.
void IterateOpenedRows::AdvanceIndent(MultiColumnTreeRow* row, MultiColumnTreeRow* next) {
    if (!next) return;
    if (next->parent == row) {
        indent_ += kIndentStep;
        indentStack_.push_back(row);
        return;
    }
    while (!indentStack_.empty() && indentStack_.back() != next->parent) {
        indentStack_.pop_back();
        indent_ -= kIndentStep;
    }
}

// Covers the visible width rather than the cells, and leaves out the detail area below the row.
void IterateOpenedRows::FillSelectedRow() {
    FillRectColor({visible_.x, y_, visible_.width, tree_.GetRowHeight()}, *drawbot_,
                  ThemeGetColor(kColor_ListBoxContentSelected));
}

void IterateOpenedRows::FillChildRow() {
    FillRectColor({visible_.x, y_, visible_.width, tree_.GetRowHeight()}, *drawbot_,
                  ThemeGetColor(kColor_MultiTreeControlChildRowFill));
}

void IterateOpenedRows::StrokeLine(const PointT<float>& from, const PointT<float>& to, int colorId) {
    zelui::drawbot::PathP line(*drawbot_->GetSupplier());
    line->MoveTo(from);
    line->LineTo(to);
    zelui::drawbot::PenP pen(*drawbot_->GetSupplier(), ThemeGetColor(ColorID(colorId)), 1.0f);
    drawbot_->GetSurface()->StrokePath(*pen, *line);
}

void IterateOpenedRows::DrawColumnDivider(bool atLeft) {
    if (mode_ != kWalkDraw || !tree_.drawColumnDividers) return;
    // A one-unit pen centred half a unit before the edge covers the gap left of the cell, or the
    // cell's own last unit on the right.
    const float x = (atLeft ? cell_.x : cell_.x + cell_.width) - 0.5f;
    StrokeLine({x, cell_.y}, {x, cell_.y + cell_.height}, 236);
}

void IterateOpenedRows::DrawRowDivider() {
    if (mode_ != kWalkDraw) return;
    const float left = visible_.x, right = visible_.x + visible_.width;
    // Rows lie one unit apart: this line fills the gap above the row, and the next one covers the
    // row's first unit whatever the switch says.
    if (tree_.drawRowDividers) StrokeLine({left, y_ - 0.5f}, {right, y_ - 0.5f}, 236);
    StrokeLine({left, y_ + 0.5f}, {right, y_ + 0.5f}, 240);
}

void IterateOpenedRows::DrawLastDivider() {
    // By now y_ is where a further row would start, so the line closes the bottom of the last row
    // if that place is in sight.
    if (!tree_.drawRowDividers || y_ < visible_.y || y_ > visible_.y + visible_.height) return;
    StrokeLine({visible_.x, y_ - 0.5f}, {visible_.x + visible_.width, y_ - 0.5f}, 236);
}

bool IterateOpenedRows::VisitCell() {
    if (mode_ == kWalkFindRow) {
        tree_.NotifyCellVisited(row_, column_, cell_);
        if (!cell_.Contains(point_)) return false;
        found_ = row_;
        return true;
    }
    if (mode_ == kWalkCollectRows) {
        tree_.NotifyCellVisited(row_, column_, cell_);
        const float left = std::max(cell_.x, rect_.x), right = std::min(cell_.x + cell_.width, rect_.x + rect_.width);
        const float top = std::max(cell_.y, rect_.y), bottom = std::min(cell_.y + cell_.height, rect_.y + rect_.height);
        const bool touches = left < right && top < bottom;
        // A rectangle can touch several cells of one row, yet the row is listed once.
        if (touches && std::find(result_.begin(), result_.end(), TreeRowRef(row_)) == result_.end())
            result_.push_back(row_);
        return false;
    }
    if (column_ == 0 && row_->CanOpen())
        innerView_->EnsureTriangle(row_, {cell_.x - 18, cell_.y + 2}, *drawbot_);
    tree_.DrawCell(*drawbot_, row_, column_, cell_.x, cell_.y, cell_.width, cell_.height);
    DrawColumnDivider(false);
    return false;
}

void IterateOpenedRows::SyncRowViews(const TreeRowList& drawn) {
    // A copy, because the next call replaces the tree's list. It also holds the rows that went out
    // of sight until their views are removed. From A, B to B, C, row C gets views, A loses them
    // and B keeps its own.
    const TreeRowList before = tree_.RowsWithViews();
    tree_.SetRowsWithViews(drawn);
    for (const TreeRowRef& row : drawn)
        if (std::find(before.begin(), before.end(), row) == before.end()) CreateRowViews(row.get());
    for (const TreeRowRef& row : before)
        if (std::find(drawn.begin(), drawn.end(), row) == drawn.end()) RemoveRowViews(row.get());
}

void IterateOpenedRows::CreateRowViews(MultiColumnTreeRow* row) {
    for (unsigned column = 0; column < tree_.ColumnCount(); ++column) {
        CountedRef<CellView> view(new CellView(row));
        row->cellViews[column] = view;
        view->SetBounds(row->cellRects[column]);
        innerView_->AddChild(view.get());
        view->SetVisible(true);
    }
    if (row->hasDetailView) {
        CountedRef<UI_SubView> detail(new UI_SubView);
        row->detailView = detail;
        const float top = row->cellRects[0].y + tree_.GetRowHeight();
        detail->SetBounds({0, top, tree_.GetBounds(false).width, row->detailHeight});
        innerView_->AddChild(detail.get());
        // The detail view is made for a closed row too, but stays hidden.
        detail->SetVisible(row->open);
    }
    tree_.NotifyRowViewsChanged(row);
}

// Takes the views out of the inner view before dropping the row's references to them, and leaves
// the row empty for a later CreateRowViews.
void IterateOpenedRows::RemoveRowViews(MultiColumnTreeRow* row) {
    innerView_->RemoveTriangle(row);
    for (auto& [column, view] : row->cellViews)
        if (view) innerView_->RemoveChild(view.get());
    row->cellViews.clear();
    if (row->detailView) innerView_->RemoveChild(row->detailView.get());
    row->detailView.reset();
    tree_.NotifyRowViewsChanged(row);
}

}  // namespace zelui::ui
