#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace zelui::ui {
class UI_Node;
}

namespace zelui::automateui {

enum NodeRelationship : std::int32_t {
    kTopLevelWindow = 0,
    kChildOfPrevious = 1,
    kDialogOfPrevious = 2,
    kParentOfPrevious = 3,
};

// One step of the way from a top-level window down to a node, by names, so that a
// recording made in one run finds the same controls in another.
struct NodePathElement {
    std::int32_t relationship = 0;
    std::string id;
    // -1 none; 0 the only child of that name; else 1 + the same-named siblings before it.
    std::int32_t index = -1;

    bool operator==(const NodePathElement&) const = default;
};

using NodePath = std::deque<NodePathElement>;

// 0 when no sibling shares the node's name, else 1 + the same-named siblings lying
// above it or on its line to its left.
std::int32_t SiblingIndexOf(zelui::ui::UI_Node* node);
NodePath PathOf(zelui::ui::UI_Node* node);
// The one node the path names; null when none or several do.
zelui::ui::UI_Node* ResolveNodePath(const NodePath& path);

}  // namespace zelui::automateui
