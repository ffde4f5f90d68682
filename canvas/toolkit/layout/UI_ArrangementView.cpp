/*
 * Connects a view's children to an arrangement group that computes their places. Each child except
 * a separator is entered in members_, where a plain node gets a bridge and a nested arrangement
 * view is represented by its own group. Changes to children, spacing or alignment ask the group to
 * rearrange, and the group reads the members back through VisitItems. A view whose group has no
 * parent arranges it within its own bounds in root coordinates; a nested view takes its origin and
 * size from the enclosing group instead.
 */
#include "canvas_layout/UI_ArrangementView.h"

#include "ArrangementMembers.h"

namespace zelui::ui {

using arrangement_members::ArrangeableNodeBridge;
using arrangement_members::UI_ArrangeableSeparator;
using zelcore::arrange::GroupKind;

namespace {

bool isSeparator(UI_Node* node) { return dynamic_cast<UI_ArrangeableSeparator*>(node) != nullptr; }

// The bridge is counted by the node tree's rules but owned here by a shared
// reference; the count only keeps it from deleting itself.
std::shared_ptr<zelcore::arrange::IArrangeable> makeBridge(UI_Node* node) {
    auto* bridge = new ArrangeableNodeBridge(node);
    bridge->addRef();
    return std::shared_ptr<zelcore::arrange::IArrangeable>(bridge, [](zelcore::arrange::IArrangeable* box) {
        static_cast<ArrangeableNodeBridge*>(box)->Release();
    });
}

}  // namespace

UI_ArrangementView::UI_ArrangementView() : DefaultGroup(static_cast<std::int32_t>(GroupKind::AutoLayout)) {
    SetGroupKind(static_cast<std::int32_t>(GroupKind::AutoLayout));
    SetName("UI_ArrangementView");
    SetLayoutConstraints(kRightFollowsRight | kBottomFollowsBottom);
    // Without this flag isAttachedLayout is false, and adding a child would not rearrange.
    SetLayoutChildren(true);
}

UI_ArrangementView::~UI_ArrangementView() {
    // Nested views outlive this one when someone else holds them: they must not
    // keep pointing at this view's group.
    for (const auto& [child, box] : members_) {
        if (auto* nested = dynamic_cast<UI_ArrangementView*>(child)) nested->group()->setParent(nullptr);
    }
}

// A nested view is asked for its group on each call, since SetArrangementKind can replace that
// group. This branch does not check membership, so the visiting methods look in members_ first.
zelcore::arrange::IArrangeable* UI_ArrangementView::memberArrangeable(UI_Node* child) const {
    if (auto* nested = dynamic_cast<UI_ArrangementView*>(child)) return nested->group().get();
    auto found = members_.find(child);
    return found == members_.end() ? nullptr : found->second.get();
}

// Goes in child order and passes over separators, which are children but not members. Returns
// false as soon as the visitor does, so true means that the walk reached the end.
bool UI_ArrangementView::VisitItems(const IArrangeable::ConstVisitor& visitor) const {
    for (const CountedRef<UI_Node>& child : Children()) {
        if (!members_.count(child.get())) continue;
        if (IArrangeable* box = memberArrangeable(child.get()); box && !visitor(*box)) return false;
    }
    return true;
}

bool UI_ArrangementView::VisitItems(const IArrangeable::Visitor& visitor) {
    // Walks a copy of the list, so a visitor may add or remove children. One removed on the way is
    // no longer in members_ and is skipped.
    for (const CountedRef<UI_Node>& child : ChildList(Children())) {
        if (!members_.count(child.get())) continue;
        if (IArrangeable* box = memberArrangeable(child.get()); box && !visitor(*box)) return false;
    }
    return true;
}

// Returns null while separators are switched off. The local reference holds the new node until
// AddChild has made it a child; after that the tree owns it, and the returned pointer is only
// borrowed.
zelcore::arrange::ISeparator* UI_ArrangementView::CreateSeparator() {
    if (!hasSeparators_) return nullptr;
    auto* separator = new UI_ArrangeableSeparator;
    CountedRef<UI_Node> held(separator);
    separator->SetVisible(true);
    AddChild(separator);
    return separator;
}

void UI_ArrangementView::RemoveSeparators() {
    // Each removal changes the child list, so the search starts again from the front until no
    // separator is left.
    for (;;) {
        UI_Node* found = nullptr;
        for (const CountedRef<UI_Node>& child : Children()) {
            if (isSeparator(child.get())) {
                found = child.get();
                break;
            }
        }
        if (!found) return;
        RemoveChild(found);
    }
}

bool UI_ArrangementView::isNestedArrangement() const { return group() && group()->parent() != nullptr; }

bool UI_ArrangementView::isAttachedLayout() {
    return (GetViewFlags() & kViewLaysOutChildren) && GetParentNode() != nullptr;
}

void UI_ArrangementView::rearrange() {
    if (group()) group()->Rearrange();
}

void UI_ArrangementView::ContentOrigin(const zelcore::arrange::Point& origin) {
    // A root arrangement stays where its owner put it; only a nested one is moved by the enclosing
    // group.
    if (!isNestedArrangement()) return;
    const RectF bounds = GetBounds(true);
    arrangement_members::placeInRoot(*this, {origin.x, origin.y, bounds.width, bounds.height});
}

void UI_ArrangementView::ContentSize(const zelcore::arrange::Size& size) {
    // A negative size is ignored, and the view keeps the bounds it has.
    if (!isNestedArrangement() || size.width < 0 || size.height < 0) return;
    RectF bounds = GetBounds(true);
    bounds.width = size.width;
    bounds.height = size.height;
    SetBounds(bounds);
}

void UI_ArrangementView::SetParentContainer(UI_Container* parent) {
    // Keeps the view alive through the base call, which may drop the old parent's reference.
    CountedRef<UI_Node> self(this);
    UI_SubView::SetParentContainer(parent);
    if (!parent) return;
    const RectF bounds = GetBounds(false);
    if (GetViewFlags() & kViewLaysOutChildren) rearrange();
    // Old and new size are the same because ResizeChildren ignores its arguments; the call only
    // triggers an arrangement in the current bounds.
    ResizeChildren(bounds.width, bounds.height, bounds.width, bounds.height);
    // A view placed first into an empty view makes that view follow resizes, so
    // the arrangement hears when its owner grows.
    UI_Node* parentNode = parent->AsNode();
    if (auto* parentView = dynamic_cast<UI_SubView*>(parentNode); parentView && parentView->ChildCount() == 1)
        parentView->SetLayoutChildren(true);
}

void UI_ArrangementView::OnNodeNotification(int kind) {
    if (kind != kNotifyAttachment && kind != kNotifyGeometry && kind != kNotifyVisibility) return;
    const RectF bounds = GetBounds(false);
    ResizeChildren(bounds.width, bounds.height, bounds.width, bounds.height);
}

// Arranges only from the outermost view, which must be visible and attached; a nested view returns
// here because the enclosing group places it. Bounds that start left of or above the root's origin
// are not arranged at all, so with a root x of -5 the members stay where they are.
void UI_ArrangementView::ResizeChildren(float, float, float, float) {
    if (isNestedArrangement() || !GetParentNode() || !IsVisible() || !group()) return;
    const RectF root = LocalToRootRect(GetBounds(false));
    if (root.x < 0 || root.y < 0 || root.width < 0 || root.height < 0) return;
    group()->Arrange({root.x, root.y, root.width, root.height});
}

void UI_ArrangementView::OnChildAdded(UI_Node* child) {
    if (isSeparator(child)) return;
    if (dynamic_cast<UI_ArrangementView*>(child))
        members_[child] = nullptr;
    else
        members_[child] = makeBridge(child);
    if (isAttachedLayout()) rearrange();
}

void UI_ArrangementView::OnChildRemoved(UI_Node* child) {
    if (isSeparator(child)) return;
    // Without a parent the removed view's group counts as a root again, so that view can arrange
    // itself elsewhere.
    if (auto* nested = dynamic_cast<UI_ArrangementView*>(child)) nested->group()->setParent(nullptr);
    members_.erase(child);
    // Always out of date: the group's last measurement still refers to the member.
    rearrange();
}

void UI_ArrangementView::OnChildrenChanged() {
    if (isAttachedLayout()) rearrange();
}

void UI_ArrangementView::SetArrangementKind(std::int32_t kind) {
    if (kind < static_cast<std::int32_t>(GroupKind::Row) || kind > static_cast<std::int32_t>(GroupKind::AutoLayout))
        return;
    // Read before SetGroupKind replaces the group, as the link to the enclosing arrangement would
    // be lost with it.
    IArrangeable* enclosing = group() ? group()->parent() : nullptr;
    SetGroupKind(kind);
    // The members still name the group that was just dropped.
    for (const auto& [child, box] : members_) {
        if (IArrangeable* member = memberArrangeable(child)) member->setParent(group().get());
    }
    // The new group takes the old one's place in an enclosing arrangement.
    if (group() && enclosing) {
        group()->setParent(enclosing);
        enclosing->Rearrange();
        return;
    }
    // A new root group has no bounds to arrange in yet.
    const RectF bounds = GetBounds(false);
    ResizeChildren(bounds.width, bounds.height, bounds.width, bounds.height);
}

void UI_ArrangementView::SetHasSeparators(bool hasSeparators) {
    if (hasSeparators == hasSeparators_) return;
    hasSeparators_ = hasSeparators;
    // On a detached view only the setting is stored; CreateSeparator reads it when the group next
    // asks for one.
    if (!isAttachedLayout() || !group()) return;
    group()->RebuildSeparators();
    // The group's measurement still holds the old separators: measure again.
    group()->Rearrange();
}

void UI_ArrangementView::SetHorizontalSpacing(float spacing) {
    if (spacing == HorizontalSpacing()) return;
    // Spacing and alignment are set as pairs, so each setter passes on the other axis's current
    // value. Setting an equal value returns early and costs no new arrangement.
    setSpacing(spacing, VerticalSpacing());
    rearrange();
}

void UI_ArrangementView::SetVerticalSpacing(float spacing) {
    if (spacing == VerticalSpacing()) return;
    setSpacing(HorizontalSpacing(), spacing);
    rearrange();
}

void UI_ArrangementView::SetHorizontalAlignment(int alignment) {
    if (alignment == HorizontalAlignment()) return;
    setAlignment(alignment, VerticalAlignment());
    rearrange();
}

void UI_ArrangementView::SetVerticalAlignment(int alignment) {
    if (alignment == VerticalAlignment()) return;
    setAlignment(HorizontalAlignment(), alignment);
    rearrange();
}

}  // namespace zelui::ui
