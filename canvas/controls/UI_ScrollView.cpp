/*
 * Shows a content view through a clipping viewport and moves it with two scroll bars. The child
 * order is fixed and the getters depend on it: the viewport, which holds the content, then the
 * horizontal bar, then the vertical one. The bars' low values are the scroll position, and
 * UpdateContentTransform turns them into the viewport's transform. ScrollBy, the wheel and the
 * bars' own interactions therefore all call it after changing a bar.
 */
#include "canvas_controls/UI_ScrollView.h"

#include "PanScrollCapture.h"
#include "canvas_controls/ControlHelpers.h"
#include "canvas_nodes/UI_NodeManager.h"

#include <cstdlib>
#include <memory>

namespace zelui::ui {

UI_ScrollTransformView::UI_ScrollTransformView() { SetName("UI_ScrollTransformView"); }

void UI_ScrollTransformView::Draw(Drawbot& drawbot) {
    SurfaceStateScope scope(drawbot);
    // Clipping before the children are drawn keeps scrolled or zoomed content from painting over
    // the bars.
    ClipToRect(drawbot, GetBounds(false));
    DrawChildren(drawbot);
}

UI_ScrollView::UI_ScrollView(std::uint32_t flags, UI_Node* contentView) : flags_(flags) {
    SetName("UI_ScrollView");
    const RectF local = GetBounds(false);
    CountedRef<UI_ScrollTransformView> viewport(new UI_ScrollTransformView);
    viewport->SetVisible(true);
    viewport->SetBounds(local);
    AddChild(viewport.get());
    // With no content view given, an empty one takes its place, so the viewport starts with a
    // child either way.
    CountedRef<UI_Node> content(contentView ? contentView : new UI_SubView);
    content->SetVisible(true);
    content->SetBounds(local);
    viewport->AddChild(content.get());
    // Both bars share this handler, which tells them apart by the message's sender.
    auto onBar = std::make_shared<InteractionHandlers::Function>(
        [this](UI_InteractiveControlChangedMessage& m) { onScrollBarChanged(m); });
    for (bool horizontal : {true, false}) {
        CountedRef<UI_ScrollBar> bar(new UI_ScrollBar(horizontal ? ScrollBarHorizontal : ScrollBarVertical));
        bar->AddInteractionHandler(onBar);
        AddChild(bar.get());
        // An unwanted bar is still created and only disabled. That keeps the child indices fixed,
        // and the scrolling code reads a disabled bar as position 0.
        if (flags & (horizontal ? kScrollNoHorizontalBar : kScrollNoVerticalBar)) bar->SetDisabled(true);
    }
    LayoutToBounds();
}

UI_ScrollView::~UI_ScrollView() = default;

UI_ScrollTransformView* UI_ScrollView::GetViewport() {
    return CheckedControlCast<UI_ScrollTransformView>(GetChild(0).get());
}

UI_Node* UI_ScrollView::GetContentView() {
    UI_ScrollTransformView* viewport = GetViewport();
    // The bare pointer stays valid only while the viewport holds the child, as the reference it
    // came from ends here.
    return viewport && viewport->ChildCount() > 0 ? viewport->GetChild(0).get() : nullptr;
}

UI_ScrollBar* UI_ScrollView::GetHorizontalScrollBar() {
    return CheckedControlCast<UI_ScrollBar>(GetChild(1).get());
}

UI_ScrollBar* UI_ScrollView::GetVerticalScrollBar() {
    return CheckedControlCast<UI_ScrollBar>(GetChild(2).get());
}

void UI_ScrollView::UpdateContentTransform() {
    UI_ScrollBar* h = GetHorizontalScrollBar();
    UI_ScrollBar* v = GetVerticalScrollBar();
    const float x = h->IsDisabled() ? 0.0f : h->GetLow();
    const float y = v->IsDisabled() ? 0.0f : v->GetLow();
    // The content moves against the bars: a low value of 40 shifts it 40 to the left.
    GetViewport()->SetContentTransform(ScaleOffsetMatrix(-x, -y, zoomX_, zoomY_));
}

// The delta is the distance the content moves, so a positive one lowers the bar's value. A given
// range is put back before the delta is applied, which lets a caller pass the total distance since
// a gesture began instead of adding up small moves.
void UI_ScrollView::ScrollBy(PointT<float> delta, std::optional<ValueRange> horizontal,
                             std::optional<ValueRange> vertical, bool updateNow) {
    bool changed = false;
    auto move = [&](UI_ScrollBar* bar, const std::optional<ValueRange>& range, float by) {
        if (bar->IsDisabled()) return;
        // Taken before the range is put back, so that a move ending where the bar already stood
        // does not count as a change.
        const float low = bar->GetLow(), high = bar->GetHigh();
        if (range) bar->SetValues(range->first, range->second);
        bar->ScrollBy(-by);
        if (bar->GetLow() != low || bar->GetHigh() != high) changed = true;
    };
    move(GetHorizontalScrollBar(), horizontal, delta.x);
    move(GetVerticalScrollBar(), vertical, delta.y);
    if (!changed) return;
    UpdateContentTransform();
    if (updateNow) Update(true);
}

RectF UI_ScrollView::GetVisibleContentRect() {
    RectF visible = GetViewport()->GetBounds(false);
    UI_Node* content = GetContentView();
    if (!content) return visible;
    ScaleOffsetMatrix toContent = content->GetTransformToParent();
    // A zoom of 0 cannot be inverted, and an empty rectangle comes back.
    if (!toContent.Invert()) return {};
    // At unit zoom, a viewport 100 wide scrolled to 40 shows the content from 40 to 140.
    toContent.TransformRect(visible);
    return visible;
}

// Scrolls by the least that brings the rectangle's nearer edge into view. With 100 to 200 visible,
// a rectangle from 230 to 250 gives 200 - 250 = -50, and the bar moves up by 50. The start is
// tested first, so a rectangle that begins before the window is aligned by its start even if its
// end lies outside too.
void UI_ScrollView::RevealRect(const RectF& r, bool updateNow) {
    const RectF w = GetVisibleContentRect();
    auto distance = [](float start, float length, float wStart, float wLength) {
        if (start < wStart) return wStart - start;
        if (start + length > wStart + wLength) return (wStart + wLength) - (start + length);
        return 0.0f;
    };
    ScrollBy({distance(r.x, r.width, w.x, w.width), distance(r.y, r.height, w.y, w.height)}, std::nullopt,
             std::nullopt, updateNow);
}

void UI_ScrollView::onScrollBarChanged(UI_InteractiveControlChangedMessage& message) {
    // The notifications below run handlers that may release the view.
    CountedRef<UI_ScrollView> self(this);
    if (message.kind == kInteractionUpdate) {
        const ScaleOffsetMatrix transform = GetViewport()->GetContentTransform();
        auto* bar = dynamic_cast<UI_ScrollBar*>(message.sender);
        // At unit zoom scrolling stops on whole pixels, so content is never drawn
        // between them.
        if (bar && FloatNearlyEqual(transform.scaleX, 1.0f, 1e-6f) &&
            FloatNearlyEqual(transform.scaleY, 1.0f, 1e-6f)) {
            auto whole = [](float value) { return static_cast<float>(zelcore::geom::RoundToLong(value)); };
            // Values and limits are rounded alike, so a bar at its end stays there: a high value
            // and a maximum of 99.6 both become 100.
            bar->SetValues(whole(bar->GetLow()), whole(bar->GetHigh()));
            bar->SetRange(whole(bar->GetMinimum()), whole(bar->GetMaximum()));
        }
        // Runs before the notifications, so handlers find the content already moved.
        UpdateContentTransform();
    }
    switch (message.kind) {
    case kInteractionBegin: NotifyInteractionBegin(); break;
    case kInteractionUpdate: NotifyInteractionUpdate(message.modifiers); break;
    case kInteractionCommit: NotifyInteractionCommit(); break;
    case kInteractionCancel: NotifyInteractionCancel(); break;
    default: break;
    }
    // Comes after the handlers, so the update takes in what they changed.
    if (message.kind == kInteractionUpdate) GetViewport()->Update(true);
}

bool UI_ScrollView::anyBarScrollable() {
    return GetHorizontalScrollBar()->IsScrollable() || GetVerticalScrollBar()->IsScrollable();
}

bool UI_ScrollView::AdjustCursor(UI_Node*, const PointT<float>&, std::uint8_t) {
    // Without pan mode or anything to scroll, the cursor is left for others to choose.
    if (!(flags_ & kScrollPanMode) || !anyBarScrollable()) return false;
    SetResourceCursor(kCursorPanReady);
    return true;
}

bool UI_ScrollView::OnMouseEvent(UI_Node*, const MouseEvent& event) {
    if (flags_ & kScrollNoInteraction) return false;
    // The middle button pans in either mode, the left one only in pan mode.
    const bool panButton =
        event.button == kButtonMiddle || ((flags_ & kScrollPanMode) && event.button == kButtonLeft);
    if (event.kind == kMousePress && event.clickCount == 1 && panButton && anyBarScrollable()) {
        // A press with a modifier held is left unhandled, but Caps Lock does not count as one.
        if (event.modifiers & ~kModifierCapsLock) return false;
        UI_NodeManager* manager = UI_NodeManager::Get();
        if (!manager) return false;
        manager->StartCapture(new PanScrollCapture(event, this));
        return true;
    }
    if (event.kind != kMouseWheel || !event.fromMessage || event.wheelSteps == 0) return false;
    CountedRef<UI_ScrollView> self(this);
    const int steps = event.wheelSteps;
    UI_ScrollBar* vertical = GetVerticalScrollBar();
    // Shift turns the wheel sideways, and so does a disabled vertical bar.
    UI_ScrollBar* bar =
        (event.modifiers & kModifierShift) || vertical->IsDisabled() ? GetHorizontalScrollBar() : vertical;
    // Positive wheel steps move towards the minimum; the sign gives the direction and the absolute
    // value the count.
    if (!bar->IsDisabled()) bar->StepAndNotify(steps > 0, false, std::abs(steps));
    UpdateContentTransform();
    Update(true);
    // The wheel counts as handled even when the bar was already at its limit.
    return true;
}

}  // namespace zelui::ui
