/*
 * Splits an area between two child views and a bar that can be dragged to share the room
 * differently. Resizing, swapping a view and moving the position all end in Layout, which works
 * out the bar and both children's bounds from position_, a fraction of the extent. A left press on
 * the splitter starts a capture object, which turns pointer movement into new fractions and feeds
 * them back through SetPosition.
 */
#include "canvas_controls/UI_SplitterView.h"

#include "canvas_controls/ControlHelpers.h"
#include "canvas_controls/ThemedPrimitives.h"
#include "canvas_drawbot/SurfaceInterface.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "canvas_theme/Theme.h"

#include <algorithm>
#include <cmath>

namespace zelui::ui {

namespace {

constexpr ColorID kBarStartColor = 30, kBarEndColor = 29;

// Halves go up for negative values too: -2.5 becomes -2, where std::round would give -3.
float nearest(float value) { return std::floor(value + 0.5f); }

}  // namespace

UI_SplitterView::UI_SplitterView(float position, float barSize) : position_(position), barSize_(barSize) {
    SetName("UI_SplitterView");
}

// The old child is removed while the slot still points at it. A null view just empties the slot,
// and Layout then gives the remaining view the whole area.
void UI_SplitterView::ReplaceView(CountedRef<UI_Node>& slot, UI_Node* view) {
    if (slot) RemoveChild(slot.get());
    slot = CountedRef<UI_Node>(view);
    if (view) {
        view->SetVisible(true);
        AddChild(view);
    }
    Layout(GetBounds(false));
}

void UI_SplitterView::OnResized(const RectF& bounds) { Layout(bounds); }

void UI_SplitterView::Layout(const RectF& bounds) {
    if (!firstView_ && !secondView_) return;
    if (!firstView_ || !secondView_) {
        (firstView_ ? firstView_ : secondView_)->SetBounds(bounds);
        return;
    }
    const bool alongX = splitHorizontal_;
    const float start = alongX ? bounds.x : bounds.y;
    const float extent = alongX ? bounds.width : bounds.height;
    // position_ marks the middle of the bar, so the first view gives up half of the bar's size.
    // With an extent of 200, position 0.5 and a bar of 4, the first view gets 98 and the bar
    // covers 98 to 102.
    const float firstExtent = position_ * extent - barSize_ / 2;
    barRect_ = bounds;
    (alongX ? barRect_.x : barRect_.y) = start + firstExtent;
    (alongX ? barRect_.width : barRect_.height) = barSize_;
    RectF first = bounds;
    (alongX ? first.width : first.height) = firstExtent;
    // Rounds the two edges rather than the size, so the view ends on a whole pixel. An x of 0.4
    // and a width of 98.4 give edges 0 and 99, hence a width of 99.
    const float left = nearest(first.x), top = nearest(first.y);
    first = {left, top, nearest(first.x + first.width) - left, nearest(first.y + first.height) - top};
    firstView_->SetBounds(first);
    const float roundedExtent = alongX ? first.width : first.height;
    // The second view is placed from the rounded first extent and takes what is left, so both
    // views and the bar add up to the full extent. For an extent of 201 from 0, position 0.5 and a
    // bar of 4, 98.5 rounds to 99 and the second view runs from 103 for 98.
    RectF second = bounds;
    (alongX ? second.x : second.y) = start + roundedExtent + barSize_;
    (alongX ? second.width : second.height) = extent - (roundedExtent + barSize_);
    secondView_->SetBounds(second);
}

// Stores the fraction as given, without limiting it; the drag code limits its values before
// calling. Handlers are told last, so they find the new layout in place.
void UI_SplitterView::SetPosition(float position) {
    position_ = position;
    Layout(GetBounds(false));
    Invalidate(nullptr);
    positionHandlers_.Send(position);
}

void UI_SplitterView::Draw(Drawbot& drawbot) {
    if (barRect_.width != 0 && barRect_.height != 0) {
        SurfaceStateScope scope(drawbot);
        ClipToRect(drawbot, barRect_);
        zelui::drawbot::PathP path(*drawbot.GetSupplier());
        AddRectToPath(*path, barRect_);
        const ColorRGBA& from = ThemeGetColor(kBarStartColor);
        const ColorRGBA& to = ThemeGetColor(kBarEndColor);
        if (drawbot.GetSupplier()->SupportsLinearShader()) {
            // The gradient runs across the thin side of the bar: left to right on a tall bar, top
            // to bottom on a wide one.
            const bool acrossX = barRect_.height > barRect_.width;
            const PointT<float> begin{barRect_.x, barRect_.y};
            const PointT<float> end = acrossX ? PointT<float>{barRect_.x + barRect_.width, barRect_.y}
                                              : PointT<float>{barRect_.x, barRect_.y + barRect_.height};
            FillPathTwoStopGradient(*path, drawbot, begin, end, from, to);
        } else {
            FillRectColor(barRect_, drawbot, ColorMean(from, to));
        }
    }
    DrawChildren(drawbot);
}

bool UI_SplitterView::AdjustCursor(UI_Node* target, const PointT<float>& point, std::uint8_t) {
    if (target != this || !barRect_.Contains(point)) return false;
    SetControlCursor(splitHorizontal_ ? kCursorSideBySide : kCursorStacked);
    return true;
}

bool UI_SplitterView::OnMouseEvent(UI_Node* target, const MouseEvent& event) {
    if (target != this || event.kind != kMousePress || event.button != kButtonLeft) return false;
    UI_NodeManager::Get()->StartCapture(new SplitViewCapture(event, this));
    return true;
}

// Takes a snapshot of the press point and position, so each move is measured from the start of the
// drag and rounding cannot add up. cursorId_ reads vertical_, so the class must declare vertical_
// first.
SplitViewCapture::SplitViewCapture(const MouseEvent& press, UI_SplitterView* view)
    : InputCapture(press, view),
      view_(view),
      pressX_(press.position.x),
      pressY_(press.position.y),
      vertical_(!view->IsSplitHorizontal()),
      cursorId_(vertical_ ? UI_SplitterView::kCursorStacked : UI_SplitterView::kCursorSideBySide),
      startPosition_(view->GetPosition()),
      barSize_(view->GetBarSize()) {}

bool SplitViewCapture::OnMouseEvent(const MouseEvent& event) {
    if (event.kind != kMouseMove) return false;
    const RectF bounds = view_->GetBounds(false);
    const float extent = vertical_ ? bounds.height : bounds.width;
    const float offset = vertical_ ? event.position.y - pressY_ : event.position.x - pressX_;
    // Keeps the middle of the bar one bar size away from either end. With an extent of 200, a bar
    // of 4, a start of 0.5 and an offset of 120, the wanted 220 is cut to 196 and the position
    // becomes 0.98.
    const float placed = std::min(std::max(startPosition_ * extent + offset, barSize_), extent - barSize_);
    // An area no wider than the bar has no place to move it to.
    if (!(extent > 0)) return false;
    view_->SetPosition(placed / extent);
    view_->Update(true);
    return false;
}

void SplitViewCapture::OnEnd() {
    // Going through SetPosition restores the layout as well and tells the handlers that the value
    // went back.
    if (IsCancelled()) view_->SetPosition(startPosition_);
}

bool SplitViewCapture::AdjustCursor(const PointT<float>&, std::uint8_t) {
    SetControlCursor(IsCancelled() ? 0 : cursorId_);
    return true;
}

}  // namespace zelui::ui
