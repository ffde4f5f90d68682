/*
 * Gives a node a rectangle in its parent's space and passes redraw, mouse and focus requests up
 * the parent chain. Changes of bounds, visibility or content transform ask for a redraw and then
 * notify the subtree. A bounds change can also make the children follow, by the edge constraints
 * each one carries.
 */
#include "canvas_nodes/UI_SubView.h"

#include <cmath>

namespace zelui::ui {

using zelcore::geom::RectRounding;
using zelcore::geom::ToFloatRect;
using zelcore::geom::ToLongRect;

UI_SubView::UI_SubView() { SetName("UI_SubView"); }

UI_SubView::~UI_SubView() { StopAllTimers(); }

namespace {

void stopViewTimers(UI_Node* node) {
    auto* view = dynamic_cast<UI_SubView*>(node);
    // A node of another type ends the descent, so views beneath it are not visited.
    if (!view) return;
    view->StopAllTimers();
    for (const CountedRef<UI_Node>& child : view->Children()) stopViewTimers(child.get());
}

}  // namespace

void UI_SubView::SetParentContainer(UI_Container* parent) {
    // Held because the parent change or the notifications may drop the last other reference to
    // this view.
    CountedRef<UI_Node> self(this);
    stopViewTimers(this);
    UI_Node::SetParentContainer(parent);
    NotifySubtree(kNotifyAttachment);
}

zelui::drawbot::SupplierInterface* UI_SubView::GetSupplier() {
    UI_Node* parent = GetParentNode();
    return parent ? parent->GetSupplier() : nullptr;
}

ScaleOffsetMatrix UI_SubView::GetTransformToParent() {
    ScaleOffsetMatrix transform(bounds_.x, bounds_.y, 1.0f, 1.0f);
    // A scale or offset set with SetContentTransform on the parent therefore affects where its
    // children appear, while the parent's own bounds_ stay as they are.
    if (auto* parentView = dynamic_cast<UI_SubView*>(GetParentNode()))
        transform.Concat(parentView->GetContentTransform());
    return transform;
}

RectF UI_SubView::GetBounds(bool inParent) {
    return inParent ? bounds_ : RectF{0, 0, bounds_.width, bounds_.height};
}

RectL UI_SubView::GetIntBounds(bool inParent) {
    return ToLongRect(GetBounds(inParent), RectRounding::Nearest);
}

void UI_SubView::SetIntBounds(const RectL& bounds) { SetBounds(ToFloatRect(bounds)); }

void UI_SubView::SetBounds(const RectF& bounds) {
    if (bounds == bounds_) return;
    CountedRef<UI_Node> self(this);
    const RectF old = bounds_;
    // Invalidate reads bounds_, so this call covers the old area and the one after the assignment
    // covers the new.
    Invalidate(nullptr);
    bounds_ = bounds;
    Invalidate(nullptr);
    OnResized(GetBounds(false));
    NotifySubtree(kNotifyGeometry);
    if (viewFlags_ & kViewLaysOutChildren) ResizeChildren(old.width, old.height, bounds.width, bounds.height);
}

bool UI_SubView::IsVisible() { return (viewFlags_ & kViewVisible) && !bounds_.IsEmpty(); }

void UI_SubView::SetVisible(bool visible) {
    if (visible == ((viewFlags_ & kViewVisible) != 0)) return;
    CountedRef<UI_Node> self(this);
    // Invalidate does nothing while kViewVisible is clear, so hiding must ask for the redraw
    // before the flag goes and showing only after it is set.
    if (!visible) Invalidate(nullptr);
    viewFlags_ = visible ? (viewFlags_ | kViewVisible) : (viewFlags_ & ~kViewVisible);
    if (visible) Invalidate(nullptr);
    NotifySubtree(kNotifyVisibility);
}

void UI_SubView::Invalidate(const RectL* local) {
    UI_Node* parent = GetParentNode();
    if (!(viewFlags_ & kViewVisible) || !parent) return;
    // Rounding outward keeps partly covered pixels in the area. Each UI_SubView up the chain clips
    // and converts again, so a hidden ancestor or an empty intersection ends the request.
    RectL area = ToLongRect(GetBounds(false), RectRounding::Outward);
    if (local) area.Intersect(*local);
    if (area.width < 1 || area.height < 1) return;
    RectF inParent = ToFloatRect(area);
    GetTransformToParent().TransformRect(inParent);
    const RectL parentArea = ToLongRect(inParent, RectRounding::Outward);
    parent->Invalidate(&parentArea);
}

void UI_SubView::Update(bool now) {
    if (UI_Node* parent = GetParentNode()) parent->Update(now);
}

void UI_SubView::CaptureMouse() {
    if (UI_Node* parent = GetParentNode()) parent->CaptureMouse();
}

void UI_SubView::ReleaseMouse() {
    if (UI_Node* parent = GetParentNode()) parent->ReleaseMouse();
}

void UI_SubView::OnFocusIn() {
    if (UI_Node* parent = GetParentNode()) parent->OnFocusIn();
}

void UI_SubView::SetContentTransform(const ScaleOffsetMatrix& transform) {
    Invalidate(nullptr);
    contentTransform_ = transform;
    NotifySubtree(kNotifyGeometry);
}

void UI_SubView::SetLayoutChildren(bool layout) {
    viewFlags_ = layout ? (viewFlags_ | kViewLaysOutChildren) : (viewFlags_ & ~kViewLaysOutChildren);
}

namespace {

// One axis of a child's following of its parent's resize.
void followEdges(float& start, float& size, float newParentSize, float delta, bool centre, bool startFollows,
                 bool endFollows) {
    // With the parent growing from 100 to 140, delta is 40. A child at 10 with size 20 moves to 50
    // and keeps size 20 if both edges follow, stays at 10 with size 60 if only the end follows,
    // and goes to 60 if centred. Centring takes precedence over startFollows.
    if (centre) {
        start = std::trunc((newParentSize - size) * 0.5f);
    } else if (startFollows) {
        start += delta;
        size -= delta;
    }
    if (endFollows) size += delta;
}

}  // namespace

void UI_SubView::ResizeChildren(float oldWidth, float oldHeight, float newWidth, float newHeight) {
    // The first size is where the children were placed, not a change to follow.
    if (!(viewFlags_ & kViewSizedOnce)) {
        // SetBounds gets here only while kViewLaysOutChildren is set, so sizes given before that
        // do not count as the first.
        viewFlags_ |= kViewSizedOnce;
        return;
    }
    CountedRef<UI_Node> self(this);
    const float dx = newWidth - oldWidth;
    const float dy = newHeight - oldHeight;
    // The loop runs over its own list, since SetBounds on a child runs handlers that may change
    // the children.
    const ChildList children = Children();
    for (const CountedRef<UI_Node>& node : children) {
        auto* child = dynamic_cast<UI_SubView*>(node.get());
        if (!child) continue;
        const std::uint8_t c = child->edgeConstraints_;
        RectF r = child->GetBounds(true);
        followEdges(r.x, r.width, newWidth, dx, c & kCentreHorizontally, c & kLeftFollowsRight,
                    c & kRightFollowsRight);
        followEdges(r.y, r.height, newHeight, dy, c & kCentreVertically, c & kTopFollowsBottom,
                    c & kBottomFollowsBottom);
        child->SetBounds(r);
    }
}

}  // namespace zelui::ui
