#pragma once

#include "canvas_nodes/CountedRef.h"

#include <vector>

namespace zelui::ui {

class UI_Node;

// The child list every node carries. Children are kept in drawing order (the last
// is topmost) and each knows its index, which always equals its position.
class UI_Container {
public:
    using ChildList = std::vector<CountedRef<UI_Node>>;
    using ChildPosition = ChildList::const_iterator;

    UI_Container() = default;
    UI_Container(const UI_Container&) = delete;
    UI_Container& operator=(const UI_Container&) = delete;
    // Runs the removal of every child; the container no longer counts as a node by
    // then, so no subclass hears of the removals.
    virtual ~UI_Container();

    // False, and nothing changes, when the node is not a child.
    virtual bool RemoveChild(UI_Node* node);
    virtual void AddChild(UI_Node* node);
    // Tab-order traversal may climb into this container from one of its children.
    virtual bool AcceptsTabTraversal() { return true; }
    virtual void OnChildAdded(UI_Node*) {}
    virtual void OnChildRemoved(UI_Node*) {}
    // Called by no operation of the child list; a container's owner decides when.
    virtual void OnChildrenChanged() {}
    virtual bool IsNode() { return false; }

    int ChildCount() const { return static_cast<int>(children_.size()); }
    const ChildList& Children() const { return children_; }
    // `index` must lie in 0 .. count - 1.
    CountedRef<UI_Node> GetChild(int index) const;
    ChildPosition FindChild(const UI_Node* node) const;
    void InsertChild(ChildPosition position, UI_Node* node);
    // `index` must lie in 0 .. count; count appends.
    void InsertChildAt(int index, UI_Node* node);
    void EraseChild(ChildPosition position);
    void RemoveAllChildren();
    // The node owning this container, or null when it is none (or is being destroyed).
    UI_Node* AsNode();
    // The first child when it is a window node, else null.
    UI_Node* GetFirstChildWindow() const;

private:
    void renumberFrom(std::size_t first);

    ChildList children_;
};

}  // namespace zelui::ui
