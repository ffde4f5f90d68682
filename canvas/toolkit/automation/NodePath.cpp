/*
 * Writes a node's place as a path of names from a top-level window down, and finds the node again
 * from such a path. PathOf climbs from the node through parents and dialog owners, adding each
 * step at the front. ResolveNodePath goes the other way, following every candidate at each step.
 * Both rely on SiblingIndexOf, which tells same-named siblings apart by where they lie.
 */
#include "canvas_automation/NodePath.h"

#include "canvas_nodes/UI_Node.h"
#include "canvas_windows/OS_Dialog.h"
#include "canvas_windows/OS_Window.h"

#include <vector>

namespace zelui::automateui {

using zelui::ui::OS_Dialog;
using zelui::ui::OS_Window;
using zelui::ui::UI_Node;

namespace {

// Reading order: higher first, then further left. Nodes at the same corner are not before one
// another, so they share an index.
bool liesBefore(UI_Node* other, UI_Node* node) {
    const auto a = other->GetBounds(true);
    const auto b = node->GetBounds(true);
    return a.y < b.y || (a.y == b.y && a.x < b.x);
}

// Element 0 was used up by ResolveNodePath, so next starts at 1 and names the first element still
// to be matched.
void matchFrom(UI_Node* node, const NodePath& path, std::size_t next, std::vector<UI_Node*>& matches) {
    if (next == path.size()) {
        matches.push_back(node);
        return;
    }
    const NodePathElement& element = path[next];
    std::vector<UI_Node*> taken;
    switch (element.relationship) {
    case kChildOfPrevious: {
        std::vector<UI_Node*> named;
        for (const auto& child : node->Children())
            if (child->GetName() == element.id) named.push_back(child.get());
        for (UI_Node* child : named)
            if (element.index == -1 || SiblingIndexOf(child) == element.index) taken.push_back(child);
        // With no sibling at the recorded index, all of that name stay candidates; a single one
        // still resolves.
        if (taken.empty()) taken = named;
        break;
    }
    case kDialogOfPrevious:
        // Only dialogs raised from the previous node: a dialog of the same name
        // belonging to another window must not make the path ambiguous.
        for (OS_Window* window : OS_Window::FindWindowsByName(element.id.c_str()))
            if (auto* dialog = dynamic_cast<OS_Dialog*>(window); dialog && dialog->GetParentNodeGiven() == node)
                taken.push_back(dialog);
        break;
    case kParentOfPrevious:
        if (UI_Node* parent = node->GetParentNode()) taken.push_back(parent);
        break;
    default:
        break;
    }
    for (UI_Node* candidate : taken) matchFrom(candidate, path, next + 1, matches);
}

}  // namespace

std::int32_t SiblingIndexOf(UI_Node* node) {
    UI_Node* parent = node->GetParentNode();
    if (!parent) return 0;
    bool shared = false;
    std::int32_t before = 0;
    for (const auto& sibling : parent->Children()) {
        if (sibling.get() == node || sibling->GetName() != node->GetName()) continue;
        shared = true;
        if (liesBefore(sibling.get(), node)) ++before;
    }
    // 0 means the name is unique; same-named siblings count from 1.
    return shared ? before + 1 : 0;
}

NodePath PathOf(UI_Node* node) {
    NodePath path;
    while (node) {
        if (UI_Node* parent = node->GetParentNode()) {
            path.push_front({kChildOfPrevious, node->GetName(), SiblingIndexOf(node)});
            node = parent;
        } else if (auto* dialog = dynamic_cast<OS_Dialog*>(node); dialog && dialog->GetParentNodeGiven()) {
            path.push_front({kDialogOfPrevious, node->GetName(), -1});
            node = dialog->GetParentNodeGiven();
        } else {
            path.push_front({kTopLevelWindow, node->GetName(), -1});
            break;
        }
    }
    return path;
}

UI_Node* ResolveNodePath(const NodePath& path) {
    if (path.empty()) return nullptr;
    std::vector<UI_Node*> matches;
    for (OS_Window* window : OS_Window::FindWindowsByName(path.front().id.c_str()))
        matchFrom(window, path, 1, matches);
    // Two matches are as bad as none, because the action might reach the wrong control.
    return matches.size() == 1 ? matches.front() : nullptr;
}

}  // namespace zelui::automateui
