/*
 * Gives a node its basic behaviour in the tree: focus, disabling, hit testing, notifications and
 * the mapping of coordinates. Requests for focus, reveal or timers climb through GetParentNode,
 * while disabling and notifications go down through copies of the child lists, which handlers may
 * change. Coordinates go up one GetTransformToParent at a time and come back through the inverse
 * of the combined transform. The node manager is shared and may be absent, so each use tests for
 * it.
 */
#include "canvas_nodes/UI_Node.h"

#include "canvas_core/ReportError.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "canvas_nodes/UI_ToolTipManager.h"

#include <algorithm>
#include <cmath>

namespace zelui::ui {

UI_Node::UI_Node() { SetName("UI_Node"); }

UI_Node::~UI_Node() {
    if (UI_NodeManager* manager = UI_NodeManager::Get()) manager->NodeDestroyed(this);
    // A timer the window still kept would fire for freed memory.
    StopAllTimers();
}

void reportInvalidNodeCast() {
    zelcore::config::report_error("$$$/zel/utility/Error/InvalidTypeConversion=Invalid type conversion.",
                                  zelcore::config::kCategoryUtility, 21, true);
}

// Follows the chain FindChildAt builds; without recursion it has one link, and the direct child
// comes back.
UI_Node* ChildHit::Deepest() const {
    const ChildHit* hit = this;
    if (!hit->found) return nullptr;
    while (hit->deeper) hit = hit->deeper.get();
    return hit->child.get();
}

namespace {

bool refuseDrop(DWORD* effect) {
    // Replaces whatever effect the caller passed in, so a refusal does not leave a drop looking
    // possible.
    if (effect) *effect = DROPEFFECT_NONE;
    return false;
}

}  // namespace

bool UI_Node::OnDragEnter(IDataObject*, DWORD, const PointT<float>&, DWORD* effect) {
    return refuseDrop(effect);
}
bool UI_Node::OnDragOver(IDataObject*, DWORD, const PointT<float>&, DWORD* effect) {
    return refuseDrop(effect);
}
bool UI_Node::OnDrop(IDataObject*, DWORD, const PointT<float>&, DWORD* effect) { return refuseDrop(effect); }

void UI_Node::CollectOSChildRects(std::vector<OSChildRect>& rects) {
    const ChildList children = Children();
    for (const CountedRef<UI_Node>& child : children) child->CollectOSChildRects(rects);
}

// Asks upward until an override answers; if none does, the result is null whatever create says.
UI_NodeTimerManager* UI_Node::GetTimerManager(bool create) {
    UI_Node* parent = GetParentNode();
    return parent ? parent->GetTimerManager(create) : nullptr;
}

bool UI_Node::OnActivate(int state) {
    UI_NodeManager* manager = UI_NodeManager::Get();
    if (!manager) return state != kActivationDeactivated;
    // While focusNesting is set, or on a deactivation once the application is inactive, the focus
    // is left alone and the answer just mirrors the state.
    if (manager->focusNesting > 0 || (!manager->applicationActive && state == kActivationDeactivated))
        return state != kActivationDeactivated;
    if (state == kActivationDeactivated) {
        ReleaseFocus();
        return false;
    }
    if (inFocusChain_) return true;
    // With the application inactive, a remembered focus on or inside this node counts as success
    // without moving anything. One outside it is forgotten and the focus is taken here; with none
    // remembered the answer is false.
    if (!manager->applicationActive) {
        UI_Node* previous = manager->PreviousFocusNode();
        if (!previous) return false;
        if (previous == this || previous->IsDescendantOf(this)) return true;
        manager->ForgetPreviousFocus();
    }
    return TakeFocus();
}

// Begins at the parent, so an OS window gets the one around it, not itself.
UI_Node* UI_Node::GetEnclosingOSWindow() {
    for (UI_Node* node = GetParentNode(); node; node = node->GetParentNode())
        if (node->IsOSWindow()) return node;
    return nullptr;
}

// Carries the node's area up level by level, cutting it to the bounds of each node in between. The
// window's own bounds are not applied, as the loop ends before that cut.
RectL UI_Node::GetVisibleRectInOSWindow() {
    UI_Node* window = GetEnclosingOSWindow();
    if (!window) return {};
    RectF area = GetBounds(false);
    for (UI_Node* node = this;;) {
        node->GetTransformToParent().TransformRect(area);
        node = node->GetParentNode();
        if (node == window) break;
        area.Intersect(node->GetBounds(false));
    }
    return zelcore::geom::ToLongRect(area, zelcore::geom::RectRounding::Nearest);
}

bool UI_Node::IsHovered(bool exact) {
    if (!(flags_ & kNodeHovered)) return false;
    UI_NodeManager* manager = UI_NodeManager::Get();
    return !exact || (manager && manager->HoveredNode() == this);
}

// Without exact, being in the focus chain is enough; with it, the node must be the manager's focus
// node itself.
bool UI_Node::HasFocus(bool exact) {
    if (!inFocusChain_) return false;
    UI_NodeManager* manager = UI_NodeManager::Get();
    return !exact || (manager && manager->FocusNode() == this);
}

// A node that does not accept the focus passes the request to its parent but answers false even if
// an ancestor then takes it. True means that this node accepts, and is returned without a manager
// too.
bool UI_Node::TakeFocus() {
    if (!AcceptsFocus()) {
        if (UI_Node* parent = GetParentNode()) parent->TakeFocus();
        return false;
    }
    if (UI_NodeManager* manager = UI_NodeManager::Get()) manager->MoveFocusTo(this);
    return true;
}

void UI_Node::ReleaseFocus() {
    if (UI_NodeManager* manager = UI_NodeManager::Get()) manager->ReleaseFocusFrom(this);
}

void UI_Node::RequestReveal(UI_Node* node) {
    if (UI_Node* parent = GetParentNode()) parent->RequestReveal(node);
}

bool UI_Node::YieldFocus() {
    UI_Node* parent = GetParentNode();
    const bool taken = parent && parent->TakeFocus();
    if (!taken) ReleaseFocus();
    return taken;
}

void UI_Node::TakeFocusUnlessWithin() {
    UI_NodeManager* manager = UI_NodeManager::Get();
    if (!manager || manager->focusNesting > 0) return;
    UI_Node* focus = manager->FocusNode();
    // Focus already on this node or below it stays put, so a parent does not take it from its own
    // child.
    if (focus && (focus == this || focus->IsDescendantOf(this))) return;
    TakeFocus();
}

// Hiding one ancestor hides everything below it. A node without a parent answers false here, so a
// root has to override this for its subtree to be shown.
bool UI_Node::IsShown() {
    UI_Node* parent = GetParentNode();
    return IsVisible() && parent && parent->IsShown();
}

UI_Node* UI_Node::GetParentNode() const { return parent_ ? parent_->AsNode() : nullptr; }

UI_Node* UI_Node::GetRoot() {
    UI_Node* node = this;
    while (UI_Node* parent = node->GetParentNode()) node = parent;
    return node;
}

bool UI_Node::IsDescendantOf(const UI_Node* ancestor) const {
    for (UI_Node* node = GetParentNode(); node; node = node->GetParentNode())
        if (node == ancestor) return true;
    return false;
}

std::vector<UI_Node*> UI_Node::GetAncestorPath() {
    std::vector<UI_Node*> path;
    for (UI_Node* node = this; node; node = node->GetParentNode()) path.push_back(node);
    std::reverse(path.begin(), path.end());
    return path;
}

// The inherited disabled state comes from the new parent, and a null parent clears it.
void UI_Node::SetParentContainer(UI_Container* parent) {
    parent_ = parent;
    UI_Node* parentNode = GetParentNode();
    propagateDisabled(parentNode && parentNode->IsDisabled());
}

void UI_Node::SetDisabled(bool disabled) {
    if (disabled == ((flags_ & kNodeDisabled) != 0)) return;
    flags_ = disabled ? (flags_ | kNodeDisabled) : (flags_ & ~kNodeDisabled);
    CountedRef<UI_Node> self(this);
    OnEnabledChanged();
    const ChildList children = Children();
    // IsDisabled goes down rather than the argument: a node enabled again under a disabled
    // ancestor must not enable its children.
    for (const CountedRef<UI_Node>& child : children) child->propagateDisabled(IsDisabled());
}

void UI_Node::propagateDisabled(bool disabled) {
    if (disabled == ((flags_ & kNodeDisabledByAncestor) != 0)) return;
    flags_ = disabled ? (flags_ | kNodeDisabledByAncestor) : (flags_ & ~kNodeDisabledByAncestor);
    CountedRef<UI_Node> self(this);
    OnEnabledChanged();
    // A node disabled in its own right keeps its subtree disabled either way.
    if (flags_ & kNodeDisabled) return;
    const ChildList children = Children();
    for (const CountedRef<UI_Node>& child : children) child->propagateDisabled(disabled);
}

void UI_Node::SetToolTip(const std::u16string& text) {
    if (text == toolTip_) return;
    toolTip_ = text;
    UI_NodeManager* manager = UI_NodeManager::Get();
    if (!manager) return;
    UI_ToolTipManager& tips = manager->ToolTips();
    // The tip needs refreshing when it is showing for this node or is the one that applies to the
    // hovered node; otherwise the stored text is enough.
    if (!tips.IsShowingFor(this) && tips.NodeWhoseTipApplies(manager->HoveredNode()) != this) return;
    CountedRef<UI_Node> self(this);
    if (!tips.UpdateForNode(this, false)) tips.Hide();
}

void UI_Node::NotifySubtree(int kind) {
    CountedRef<UI_Node> self(this);
    OnNodeNotification(kind);
    const ChildList children = Children();
    for (const CountedRef<UI_Node>& child : children) child->NotifySubtree(kind);
}

ScaleOffsetMatrix UI_Node::GetTransformToRoot() { return GetTransformToAncestor(nullptr); }

// Combines the transforms from this node outward. A null ancestor asks for the root and ends the
// loop without a report. An ancestor that is not above this node is reported, and if that call
// returns, the result is the transform to the root.
ScaleOffsetMatrix UI_Node::GetTransformToAncestor(const UI_Node* ancestor) {
    ScaleOffsetMatrix transform(true);
    for (UI_Node* node = this; node != ancestor; node = node->GetParentNode()) {
        if (!node) {
            zelcore::config::report_error("$$$/zelui/ui/Error/ParentNotFound=Parent not found.",
                                          zelcore::config::kCategoryToolkit, 7, true);
            break;
        }
        transform.Concat(node->GetTransformToParent());
    }
    return transform;
}

PointT<float> UI_Node::LocalToRootPoint(const PointT<float>& p) { return GetTransformToRoot().Map(p); }

PointT<float> UI_Node::RootToLocalPoint(const PointT<float>& p) {
    ScaleOffsetMatrix transform = GetTransformToRoot();
    transform.Invert();
    return transform.Map(p);
}

RectF UI_Node::LocalToRootRect(const RectF& r) {
    RectF mapped = r;
    GetTransformToRoot().TransformRect(mapped);
    return mapped;
}

RectF UI_Node::RootToLocalRect(const RectF& r) {
    ScaleOffsetMatrix transform = GetTransformToRoot();
    transform.Invert();
    RectF mapped = r;
    transform.TransformRect(mapped);
    return mapped;
}

// Edges are rounded, not sizes, so under a fractional transform the same width can come out one
// unit different at another position.
RectL UI_Node::LocalToRootIntRect(const RectL& r) {
    return zelcore::geom::ToLongRect(LocalToRootRect(zelcore::geom::ToFloatRect(r)),
                                     zelcore::geom::RectRounding::Nearest);
}

RectL UI_Node::RootToLocalIntRect(const RectL& r) {
    return zelcore::geom::ToLongRect(RootToLocalRect(zelcore::geom::ToFloatRect(r)),
                                     zelcore::geom::RectRounding::Nearest);
}

// Runs from the last child to the first, so among overlapping children the later one wins. On a
// hit, point is rewritten in that child's coordinates: (15, 25) over an unscaled child at (10, 20)
// becomes (5, 5). Without a hit it is unchanged.
ChildHit UI_Node::FindChildAt(bool recurse, bool skipOSWindows, PointT<float>& point) {
    ChildHit hit;
    const ChildList children = Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const CountedRef<UI_Node>& child = *it;
        if (!child->IsVisible() || (skipOSWindows && child->IsOSWindow())) continue;
        ScaleOffsetMatrix toChild = child->GetTransformToParent();
        // A child squeezed to nothing covers no point; inverting it would only report.
        if (toChild.scaleX == 0 || toChild.scaleY == 0) continue;
        toChild.Invert();
        PointT<float> local = toChild.Map(point);
        if (!child->HitTest(local)) continue;
        hit.found = true;
        hit.index = child->GetIndex();
        hit.child = child;
        point = local;
        if (recurse) {
            // Expects point in the child's coordinates already, and goes on to those of the
            // deepest hit. A miss below leaves this child as the hit.
            ChildHit deeper = child->FindChildAt(true, skipOSWindows, point);
            if (deeper.found) hit.deeper = std::make_unique<ChildHit>(std::move(deeper));
        }
        break;
    }
    return hit;
}

}  // namespace zelui::ui
