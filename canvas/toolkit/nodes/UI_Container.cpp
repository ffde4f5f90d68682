/*
 * Keeps an ordered, counted list of child nodes and holds each child's parent pointer and index in
 * step with it. Adding, inserting and erasing change the list, link or unlink the node, set the
 * indices and end with OnChildAdded or OnChildRemoved. A removal first tells the node manager,
 * while the child still has its parent. Handlers run on the way may change the list or drop
 * references, so nodes are held while they are worked on.
 */
#include "canvas_nodes/UI_Container.h"

#include "canvas_nodes/UI_Node.h"
#include "canvas_nodes/UI_NodeManager.h"

#include <algorithm>
#include <stdexcept>

namespace zelui::ui {

UI_Container::~UI_Container() { RemoveAllChildren(); }

UI_Node* UI_Container::AsNode() { return IsNode() ? dynamic_cast<UI_Node*>(this) : nullptr; }

// Looks at the first child alone; an OS window further along is not found.
UI_Node* UI_Container::GetFirstChildWindow() const {
    if (children_.empty() || !children_.front()->IsOSWindow()) return nullptr;
    return children_.front().get();
}

CountedRef<UI_Node> UI_Container::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) throw std::out_of_range("child index out of range");
    return children_[static_cast<std::size_t>(index)];
}

// Compares pointers and gives the end position for a stranger, which RemoveChild turns into false.
UI_Container::ChildPosition UI_Container::FindChild(const UI_Node* node) const {
    return std::find_if(children_.begin(), children_.end(),
                        [node](const CountedRef<UI_Node>& child) { return child.get() == node; });
}

void UI_Container::renumberFrom(std::size_t first) {
    for (std::size_t i = first; i < children_.size(); ++i) children_[i]->SetIndex(static_cast<int>(i));
}

void UI_Container::AddChild(UI_Node* node) {
    CountedRef<UI_Node> child(node);
    node->SetParentContainer(this);
    // Counted after the parent change: its handlers may have changed the list.
    node->SetIndex(ChildCount());
    children_.push_back(child);
    OnChildAdded(node);
}

void UI_Container::InsertChild(ChildPosition position, UI_Node* node) {
    CountedRef<UI_Node> child(node);
    // Kept as an index because inserting invalidates iterators, and the renumbering starts from
    // it.
    const auto at = static_cast<std::size_t>(position - children_.begin());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(at), child);
    node->SetParentContainer(this);
    renumberFrom(at);
    OnChildAdded(node);
}

void UI_Container::InsertChildAt(int index, UI_Node* node) {
    // An index equal to the count is allowed and appends.
    if (index < 0 || index > ChildCount()) throw std::out_of_range("child index out of range");
    InsertChild(children_.begin() + index, node);
}

void UI_Container::EraseChild(ChildPosition position) {
    const auto at = static_cast<std::size_t>(position - children_.begin());
    // Held until the container has heard of the removal: the list's reference may be the last.
    CountedRef<UI_Node> child = children_[at];
    if (UI_NodeManager* manager = UI_NodeManager::Get()) manager->SubtreeRemoved(AsNode(), child.get());
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(at));
    renumberFrom(at);
    child->SetParentContainer(nullptr);
    child->SetIndex(-1);
    OnChildRemoved(child.get());
}

bool UI_Container::RemoveChild(UI_Node* node) {
    const ChildPosition position = FindChild(node);
    if (position == children_.end()) return false;
    EraseChild(position);
    return true;
}

void UI_Container::RemoveAllChildren() {
    // Detach from a copy: a child's handlers may change this list while they run.
    const ChildList detached = children_;
    for (const CountedRef<UI_Node>& child : detached) {
        // A handler run for an earlier child may already have removed or moved this one, and its
        // removal must not be repeated.
        if (child->GetParentContainer() != this) continue;
        // While the container is being destroyed it is no node, and nothing replaces the child.
        if (UI_NodeManager* manager = UI_NodeManager::Get()) manager->SubtreeRemoved(AsNode(), child.get());
        child->SetParentContainer(nullptr);
        child->SetIndex(-1);
        OnChildRemoved(child.get());
    }
    // Swapped out so that children_ is already empty when the last references go and child
    // destructors run.
    ChildList released;
    released.swap(children_);
}

}  // namespace zelui::ui
