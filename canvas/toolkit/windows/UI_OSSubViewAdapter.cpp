/*
 * Places a native window inside a tree of scaled, clipped toolkit views. The adapter holds an
 * inner view, that holds a container window, and the hosted window goes into the container.
 * Notifications about attachment, geometry or visibility lead to a layout, which positions the
 * windows in root coordinates, clips them to what the ancestors show and then sets their
 * visibility.
 */
#include "canvas_windows/UI_OSSubViewAdapter.h"

#include "canvas_nodes/ScopedCounter.h"
#include "canvas_windows/OS_ViewContainer.h"

namespace zelui::ui {

namespace {

using zelcore::geom::RectRounding;
using zelcore::geom::ToFloatRect;
using zelcore::geom::ToLongRect;

}  // namespace

UI_OSSubViewAdapter::UI_OSSubViewAdapter() {
    SetName("UI_OSSubViewAdapter");
    CountedRef<UI_SubView> inner(new UI_SubView);
    inner->SetVisible(true);
    CountedRef<OS_ViewContainer> container(new OS_ViewContainer(false));
    inner->AddChild(container.get());
    AddChild(inner.get());
}

UI_SubView* UI_OSSubViewAdapter::GetInnerView() {
    return ChildCount() > 0 ? CheckedNodeCast<UI_SubView>(GetChild(0).get()) : nullptr;
}

OS_Window* UI_OSSubViewAdapter::GetViewContainer() {
    UI_SubView* inner = GetInnerView();
    return inner && inner->ChildCount() > 0 ? CheckedNodeCast<OS_Window>(inner->GetChild(0).get()) : nullptr;
}

OS_Window* UI_OSSubViewAdapter::GetHostedWindow() {
    OS_Window* container = GetViewContainer();
    return container && container->ChildCount() > 0 ? CheckedNodeCast<OS_Window>(container->GetChild(0).get())
                                                    : nullptr;
}

// Not ready until a window has been put in the container and the container has its native handle.
// The dynamic_cast makes a child of another type count as not ready.
bool UI_OSSubViewAdapter::IsReady() {
    if (ChildCount() == 0) return false;
    UI_Node* inner = GetChild(0).get();
    if (inner->ChildCount() == 0) return false;
    auto* container = dynamic_cast<OS_Window*>(inner->GetChild(0).get());
    return container && container->ChildCount() > 0 && container->GetWindowHandle() != nullptr;
}

void UI_OSSubViewAdapter::OnNodeNotification(int kind) {
    if (kind == kNotifyAttachment && IsReady()) {
        CountedRef<OS_Window> container(GetViewContainer());
        // Hidden before it changes parents, so it does not appear in the new window at its old
        // place.
        container->SetVisible(false);
        container->SyncParentHWND();
        UpdateVisibility();
    }
    if (kind == kNotifyAttachment || kind == kNotifyGeometry || kind == kNotifyVisibility) UpdateLayout();
}

void UI_OSSubViewAdapter::CollectOSChildRects(std::vector<OSChildRect>& rects) {
    if (!IsReady() || !GetViewContainer()->IsVisible()) return;
    UI_SubView* inner = GetInnerView();
    rects.push_back({inner, inner->GetBounds(false)});
}

void UI_OSSubViewAdapter::UpdateVisibility() {
    if (!IsReady()) return;
    bool shown = IsVisible();
    bool enclosed = false;
    // Climbs to the nearest native window and stops at the first hidden node. With no native
    // window above, the container stays hidden even if each node is visible.
    for (UI_Node* node = GetParentNode(); node && shown; node = node->GetParentNode()) {
        shown = node->IsVisible();
        if (node->IsOSWindow()) {
            enclosed = true;
            break;
        }
    }
    GetViewContainer()->SetVisible(shown && enclosed);
}

void UI_OSSubViewAdapter::UpdateLayout() {
    // The changes below can send notifications that lead back here; the counter turns such nested
    // calls away.
    if (layoutNesting_ > 0) return;
    ScopedCounter nesting(&layoutNesting_);
    UI_Node* parent = GetParentNode();
    if (!IsReady() || !parent) return;
    // These references keep the nodes alive should a call below drop them from the tree.
    CountedRef<UI_Node> self(this);
    CountedRef<OS_Window> container(GetViewContainer());
    CountedRef<OS_Window> hosted(GetHostedWindow());
    UI_SubView* inner = GetInnerView();
    container->SetVisible(false);
    // The native window may have come after the adapter joined the tree.
    container->SyncParentHWND();

    RectL rootRect;
    if (UI_Node* enclosing = container->GetEnclosingOSWindow()) {
        rootRect = ToLongRect(parent->LocalToRootRect(GetBounds(true)), RectRounding::Inward);
        // The container moves first, because the hosted window's bounds are then worked out in its
        // coordinates.
        container->SetIntBounds(enclosing->RootToLocalIntRect(rootRect));
        hosted->SetIntBounds(container->RootToLocalIntRect(rootRect));
    }
    // The native window is never scaled: the adapter's content undoes the scale above it.
    ScaleOffsetMatrix toRoot = parent->GetTransformToRoot();
    toRoot.Invert();
    ScaleOffsetMatrix content(true);
    // If the parents scale by 2, the inverse gives 0.5 and the content comes out at 1.
    content.ScaleAbout(toRoot.scaleX, toRoot.scaleY, 0, 0);
    SetContentTransform(content);
    inner->SetBounds({0, 0, 0, 0});
    inner->SetBounds(inner->RootToLocalRect(ToFloatRect(rootRect)));
    ClipToVisibleArea();
    UpdateVisibility();
}

void UI_OSSubViewAdapter::ClipToVisibleArea() {
    if (!IsReady()) return;
    OS_Window* container = GetViewContainer();
    OS_Window* hosted = GetHostedWindow();
    UI_SubView* inner = GetInnerView();
    UI_Node* enclosing = inner->GetEnclosingOSWindow();
    if (!enclosing) return;
    // The whole native area and the part of it that every ancestor lets show, both in
    // the enclosing window's coordinates.
    const RectL whole = enclosing->RootToLocalIntRect(inner->LocalToRootIntRect(inner->GetIntBounds(false)));
    const RectL visible = inner->GetVisibleRectInOSWindow();
    container->SetIntBounds(visible);
    // Offsets the hosted window by the part cut off: with whole at x = 10, width 100, and visible
    // at x = 30, it sits at -20 with its full width, and the container trims the rest.
    hosted->SetIntBounds({whole.x - visible.x, whole.y - visible.y, whole.width, whole.height});
    // Mapped with the inner view's own offset at zero, so the rectangle lands in the
    // adapter's content coordinates.
    const RectF visibleInRoot = enclosing->LocalToRootRect(ToFloatRect(visible));
    inner->SetBounds({0, 0, 0, 0});
    inner->SetBounds(inner->RootToLocalRect(visibleInRoot));
}

}  // namespace zelui::ui
