#include "canvas_nodes/UI_Node.h"
#include "canvas_nodes/UI_NodeManager.h"

namespace zelui::ui {

namespace {

// Down to the deepest node under the point, then back up: `deliver` (node, target,
// point in the node's coordinates) is asked at each level until one answers true.
// Every node on the way is held, so a handler may take nodes out of the tree.
template <typename Deliver>
bool routeDown(UI_Node* node, PointT<float> point, bool skipOSWindows, CountedRef<UI_Node>& target,
               const Deliver& deliver) {
    CountedRef<UI_Node> held(node);
    PointT<float> inChild = point;
    const ChildHit hit = node->FindChildAt(false, skipOSWindows, inChild);
    if (hit.found) {
        if (routeDown(hit.child.get(), inChild, skipOSWindows, target, deliver)) return true;
    } else {
        target = held;
    }
    return deliver(node, target.get(), point);
}

}  // namespace

bool UI_Node::RouteMouseEvent(UI_Node* node, const MouseEvent& event, PointT<float> point,
                              bool skipOSWindows) {
    CountedRef<UI_Node> target;
    return routeDown(node, point, skipOSWindows, target, [&event](UI_Node* n, UI_Node* t, PointT<float> p) {
        return DeliverMouseEvent(n, event, t, p);
    });
}

bool UI_Node::DeliverMouseEvent(UI_Node* node, const MouseEvent& event, UI_Node* target,
                                PointT<float> point) {
    MouseEvent local = event;
    local.position = point;
    UI_NodeManager* manager = UI_NodeManager::Get();
    if (node == target && manager) {
        // A copy: a filter may leave the list while it runs.
        const std::list<UI_Node*> filters = manager->MouseFilterNodes();
        for (UI_Node* filter : filters) {
            const std::list<UI_Node*>& current = manager->MouseFilterNodes();
            if (std::find(current.begin(), current.end(), filter) == current.end()) continue;
            CountedRef<UI_Node> held(filter);
            if (filter->FilterMouseEvent(target, local)) return true;
        }
    }
    if (node->IsDisabled()) return false;
    return node->OnMouseEvent(target, local);
}

bool UI_Node::AdjustCursorAt(UI_Node* node, PointT<float> point, std::uint8_t modifiers) {
    UI_NodeManager* manager = UI_NodeManager::Get();
    if (manager && manager->HasCapture()) return manager->CaptureAdjustCursor(node, point, modifiers);
    CountedRef<UI_Node> target;
    const auto adjust = [modifiers](UI_Node* n, UI_Node* t, PointT<float> p) {
        return n->AdjustCursor(t, p, modifiers);
    };
    if (routeDown(node, point, false, target, adjust)) return true;
    CountedRef<UI_Node> current(node);
    while (CountedRef<UI_Node> parent{current->GetParentNode()}) {
        point = current->GetTransformToParent().Map(point);
        if (parent->AdjustCursor(target.get(), point, modifiers)) return true;
        current = parent;
    }
    return false;
}

}  // namespace zelui::ui
