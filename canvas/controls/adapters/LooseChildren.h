#pragma once

#include "canvas_nodes/UI_Node.h"

namespace zelui::ui {

// Child operations of views that take any child without asking their adapter: a
// missing widget leaves the tree as it is.
inline void AddLooseChild(UI_Node* parent, UI_Node* child) {
    CountedRef<UI_Node> heldParent(parent);
    CountedRef<UI_Node> heldChild(child);
    if (parent && child) parent->AddChild(child);
}

inline void RemoveLooseChild(UI_Node* parent, UI_Node* child) {
    CountedRef<UI_Node> heldParent(parent);
    CountedRef<UI_Node> heldChild(child);
    if (parent && child) parent->RemoveChild(child);
}

}  // namespace zelui::ui
