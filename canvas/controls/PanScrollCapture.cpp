/*
 * Pans a scroll view for as long as one mouse drag lasts. The constructor saves the ranges of both
 * scroll bars, and each move passes them to ScrollBy with the whole offset from the press, not the
 * step since the last move. OnEnd then either restores the saved ranges or commits, so they must
 * stay unchanged for the life of the capture.
 */
#include "PanScrollCapture.h"

#include "canvas_controls/ControlHelpers.h"
#include "canvas_nodes/UI_NodeManager.h"

namespace zelui::ui {

namespace {

ValueRange rangeOf(UI_ScrollBar* bar) { return {bar->GetLow(), bar->GetHigh()}; }

}  // namespace

void SetResourceCursor(std::int32_t cursorId) {
    UI_NodeManager* manager = UI_NodeManager::Get();
    if (manager && manager->HasResourceManager()) manager->GetResourceManager()->SetCursor(cursorId);
}

PanScrollCapture::PanScrollCapture(const MouseEvent& press, UI_ScrollView* view)
    : InputCapture(press, view),
      horizontal_(rangeOf(view->GetHorizontalScrollBar())),
      vertical_(rangeOf(view->GetVerticalScrollBar())),
      last_(press.position) {}

UI_ScrollView* PanScrollCapture::GetScrollView() const {
    return CheckedControlCast<UI_ScrollView>(GetOwner().get());
}

void PanScrollCapture::OnBegin() {
    if (UI_ScrollView* view = GetScrollView()) view->NotifyInteractionBegin();
    SetResourceCursor(kCursorPanReady);
}

bool PanScrollCapture::OnMouseEvent(const MouseEvent& event) {
    if (event.kind != kMouseMove) return false;
    if (event.position.x == last_.x && event.position.y == last_.y) return true;
    // Serves only to skip repeated positions; the offset is taken from the press. A press at (100,
    // 50) and a move to (130, 40) scroll by (30, -10).
    last_ = event.position;
    // The reference holds the view while it scrolls and notifies.
    CountedRef<UI_ScrollView> view(GetScrollView());
    if (!view) return true;
    const ValueRange h = rangeOf(view->GetHorizontalScrollBar());
    const ValueRange v = rangeOf(view->GetVerticalScrollBar());
    const PointT<float> press = InitialEvent().position;
    view->ScrollBy({event.position.x - press.x, event.position.y - press.y}, horizontal_, vertical_, true);
    // A move that leaves both ranges as they were, such as one past the end of the content, sends
    // no update.
    if (rangeOf(view->GetHorizontalScrollBar()) != h || rangeOf(view->GetVerticalScrollBar()) != v)
        view->NotifyInteractionUpdate(InitialEvent().modifiers);
    return true;
}

bool PanScrollCapture::AdjustCursor(const PointT<float>&, std::uint8_t) {
    SetResourceCursor(kCursorPanning);
    return true;
}

void PanScrollCapture::OnEnd() {
    CountedRef<UI_ScrollView> view(GetScrollView());
    if (view) {
        if (IsCancelled()) {
            for (auto [bar, range] : {std::pair{view->GetHorizontalScrollBar(), horizontal_},
                                      std::pair{view->GetVerticalScrollBar(), vertical_}}) {
                if (!bar->IsDisabled()) bar->SetValues(range.first, range.second);
            }
            // The bars alone do not move the content.
            view->UpdateContentTransform();
            view->NotifyInteractionUpdate(0);
            view->NotifyInteractionCancel();
        } else {
            view->NotifyInteractionCommit();
            view->NotifyChanged();
        }
    }
    SetResourceCursor(kCursorPanReady);
}

}  // namespace zelui::ui
