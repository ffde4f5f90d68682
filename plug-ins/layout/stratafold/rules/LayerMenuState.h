// The state of the panel's menu entries: whether each is enabled and checked,
// and its text key with the target layer's name for "^1".
#pragma once

#include "ShowHideLock.h"
#include "ids.h"

#include <optional>
#include <string>

namespace stratafold {

// What the menu component reads of the session before it visits the entries.
struct MenuFacts {
    bool hasDocument = false;
    bool pasteRemembersLayers = false;
    bool smallRows = false;
    int targets = 0;     // c: the target layers
    int userLayers = 0;  // n: the document's user layers
    Modifiers modifiers;
    SwitchSummary hidden;
    SwitchSummary locked;
    bool canDuplicate = false;
    bool canDeleteFromPanel = false;        // the flyout's Delete Layer
    bool canDeleteFromRow = false;          // the row menu's Delete Layer
    std::optional<std::string> targetName;  // t, when there is a target layer
    bool targetVisible = false;
    bool targetLocked = false;
};

struct ActionState {
    bool touched = false;  // false: the entry stays as the host set it
    bool enabled = false;
    bool checked = false;
    std::string textKey;    // empty: the entry keeps its own name
    std::string parameter;  // what replaces "^1"
    bool operator==(const ActionState&) const = default;
};

ActionState actionState(LayerAction action, const MenuFacts& facts);

// Where New Layer puts the layer: 0 none, 1 above, 2 below the reference.
int newLayerPosition(Modifiers modifiers);

// The key of the count text under the list.
const char* layerCountKey(int userLayers);

}  // namespace stratafold
