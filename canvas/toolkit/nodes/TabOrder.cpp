#include "canvas_nodes/UI_Node.h"

#include <windows.h>

#include <set>

namespace zelui::ui {

namespace {

enum class Walk { Moved, Stopped, Exhausted };

// Nodes the walk tried, and the ancestors of the container it started in: an
// ancestor is not tried itself, but once the walk has climbed out of it and
// come round to it again, what lies inside it before the start is still to
// walk.
struct Visited {
    std::set<const UI_Node*> tried;
    std::set<const UI_Node*> path;
};

// A candidate that is enabled, shown and takes the tab focus ends the walk.
bool offerFocus(UI_Node* candidate) {
    if (candidate->IsDisabled()) return false;
    candidate->RequestReveal(candidate);
    return candidate->IsShown() && candidate->TakeTabFocus();
}

bool walkDown(UI_Node* node, bool forward, Visited& visited);

// Tries the candidate, then what lies below it.
Walk tryCandidate(UI_Node* candidate, bool forward, Visited& visited) {
    CountedRef<UI_Node> held(candidate);
    visited.tried.insert(candidate);
    if (offerFocus(candidate)) return Walk::Moved;
    return walkDown(candidate, forward, visited) ? Walk::Moved : Walk::Exhausted;
}

// Goes into an ancestor the walk has come round to, once: its children that
// were not tried yet are the ones before the start.
bool reenter(UI_Node* ancestor, bool forward, Visited& visited) {
    CountedRef<UI_Node> held(ancestor);
    visited.path.erase(ancestor);
    return walkDown(ancestor, forward, visited);
}

bool walkDown(UI_Node* node, bool forward, Visited& visited) {
    const UI_Container::ChildList children = node->Children();
    const int count = static_cast<int>(children.size());
    for (int i = 0; i < count; ++i) {
        UI_Node* child = children[static_cast<std::size_t>(forward ? i : count - 1 - i)].get();
        if (visited.path.count(child)) {
            if (reenter(child, forward, visited)) return true;
            continue;
        }
        if (visited.tried.count(child)) continue;
        if (tryCandidate(child, forward, visited) == Walk::Moved) return true;
    }
    return false;
}

Walk walkLevel(UI_Container* container, int startIndex, bool forward, bool topLevel, Visited& visited);

// Goes on in the parent container, after (or before) the container's own node.
Walk climb(UI_Container* container, bool forward, Visited& visited) {
    UI_Node* node = container->AsNode();
    UI_Container* parent = node ? node->GetParentContainer() : nullptr;
    if (!parent || !parent->AcceptsTabTraversal()) return Walk::Exhausted;
    return walkLevel(parent, node->GetIndex(), forward, false, visited);
}

Walk walkLevel(UI_Container* container, int startIndex, bool forward, bool topLevel, Visited& visited) {
    const int count = container->ChildCount();
    if (count == 0) return topLevel ? climb(container, forward, visited) : Walk::Exhausted;
    int position = startIndex == -1 ? (forward ? 0 : count - 1) : (forward ? startIndex + 1 : startIndex - 1);
    bool wrapped = false;
    for (;;) {
        if (position >= count || position < 0) {
            if (wrapped) return Walk::Exhausted;
            wrapped = true;
            const Walk climbed = climb(container, forward, visited);
            if (climbed != Walk::Exhausted) return climbed;
            position = forward ? position - count : position + count;
            if (position >= count || position < 0) return Walk::Exhausted;
        }
        UI_Node* candidate = container->GetChild(position).get();
        // Come round to the container the walk climbed out of: the rest of
        // the ring lies inside it. A dialog's window holding one content
        // container meets it at once.
        if (wrapped && visited.path.count(candidate))
            return reenter(candidate, forward, visited) ? Walk::Moved : Walk::Stopped;
        if (visited.tried.count(candidate) || visited.path.count(candidate)) {
            if (topLevel || wrapped) return Walk::Stopped;
            return climb(container, forward, visited);
        }
        if (tryCandidate(candidate, forward, visited) == Walk::Moved) return Walk::Moved;
        position += forward ? 1 : -1;
    }
}

// The Tab key's own character follows its key-down in the queue; a different key
// typed ahead is the user's and stays.
void dropTabCharacter() {
    MSG pending{};
    if (!PeekMessageW(&pending, nullptr, WM_CHAR, WM_CHAR, PM_NOREMOVE | PM_NOYIELD)) return;
    if (pending.wParam != L'\t') return;
    PeekMessageW(&pending, pending.hwnd, WM_CHAR, WM_CHAR, PM_REMOVE | PM_NOYIELD);
}

}  // namespace

bool UI_Node::MoveFocus(bool forward, int startIndex, UI_Container* container) {
    Visited visited;
    if (UI_Node* node = container->AsNode())
        for (UI_Node* ancestor : node->GetAncestorPath()) visited.path.insert(ancestor);
    if (walkLevel(container, startIndex, forward, true, visited) != Walk::Moved) return false;
    dropTabCharacter();
    return true;
}

}  // namespace zelui::ui
