// What the panel's drags and modified clicks do to layers: the reorder
// anchors, the runs of an eye or pencil drag, the proxy drop's permission and
// the kind a modified eye or pencil click chooses.
#pragma once

#include "LayerFacts.h"
#include "ids.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace stratafold {

// rows: the layer-list index of each row, top row first (none for a row
// without a layer); dragged: the indexes of the layers that move; drop: the row
// before which they go (rows.size() for after the last). The anchor is the
// layer the first moved layer goes directly under: the nearest row above the
// drop that does not move itself, as a layer cannot go under itself. None at
// the top, and none for the layer at index 0, which nothing goes under.
std::optional<std::size_t> reorderAnchor(const std::vector<std::optional<std::size_t>>& rows,
                                         const std::vector<std::size_t>& dragged, std::size_t drop);

struct LayerMove {
    std::size_t layer;
    std::optional<std::size_t> under;  // none: to the top
    bool operator==(const LayerMove&) const = default;
};

// One move per dragged layer, in target order, each under the one moved
// before it, so the dragged layers keep their order.
std::vector<LayerMove> planReorder(const std::vector<std::size_t>& dragged,
                                   std::optional<std::size_t> anchor);

// The name of the drag's own sequence.
const char* reorderSequenceKey(std::size_t movedLayers);

// An eye or pencil drag from layer `from` over to layer `to`: every user layer
// between them, from `from` towards `to`, whose state still equals the state
// the source had when the drag started; each gets the opposite state.
// pencil: the state is the lock, else the visibility.
std::vector<std::size_t> switchRun(const std::vector<LayerFacts>& layers, std::size_t from, std::size_t to,
                                   bool sourceState, bool pencil);

// A dragged proxy may land on a visible, unlocked layer's row, or on any with
// Ctrl held at drag enter; never on its own layer.
bool proxyDropAllowed(const LayerFacts& target, Modifiers atEnter);

// Alt with an eye click: Show All when this is the only visible layer, else
// Hide Others. visibleUserLayers: the count with criteria 2 and 5.
ShowHideLockKind eyeClickKind(int visibleUserLayers, bool rowVisible);

// Alt with a pencil click: Unlock All when every row but one is locked, else
// Lock Others. lockedUserLayers: the count with criteria 1 and 5.
ShowHideLockKind pencilClickKind(int lockedUserLayers, int rows);

// Alt and Ctrl together leave a click to the host; Alt acts on the others
// (with more than one row); otherwise the cell toggles its own layer.
enum class CellClick { HostDefault, OthersByKind, ToggleOwn };
CellClick cellClick(Modifiers modifiers, int rows);

}  // namespace stratafold
