/*
 * Decides what drags and modified clicks do, from plain values alone and without touching the
 * document. For a reorder, reorderAnchor finds the layer to go under, and planReorder chains the
 * moves from it.
 */
#include "DragDropRules.h"

#include <algorithm>

namespace stratafold {

std::optional<std::size_t> reorderAnchor(const std::vector<std::optional<std::size_t>>& rows,
                                         const std::vector<std::size_t>& dragged, std::size_t drop) {
    // Starts at the row just above the drop. With rows 4, 3, none, 2, 1, layer 3 dragged and drop
    // 3, it passes the empty row and the moving 3 and returns 4.
    for (std::size_t row = std::min(drop, rows.size()); row-- > 0;) {
        const auto layer = rows[row];
        if (!layer || std::find(dragged.begin(), dragged.end(), *layer) != dragged.end()) continue;
        if (*layer < 1) return std::nullopt;
        return layer;
    }
    return std::nullopt;
}

std::vector<LayerMove> planReorder(const std::vector<std::size_t>& dragged,
                                   std::optional<std::size_t> anchor) {
    std::vector<LayerMove> moves;
    for (const std::size_t layer : dragged) {
        moves.push_back({layer, anchor});
        // The next layer goes under this one: layers 3 and 1 with anchor 0 give 3 under 0, then 1
        // under 3.
        anchor = layer;
    }
    return moves;
}

const char* reorderSequenceKey(std::size_t movedLayers) {
    return movedLayers == 1 ? "Move Layer" : "Move Layers";
}

std::vector<std::size_t> switchRun(const std::vector<LayerFacts>& layers, std::size_t from, std::size_t to,
                                   bool sourceState, bool pencil) {
    std::vector<std::size_t> run;
    if (from >= layers.size() || to >= layers.size()) return run;
    const int step = to >= from ? 1 : -1;
    // The end test sits after the work so that `to` is included, and so that a run down to index 0
    // stops before the unsigned index wraps.
    for (std::size_t i = from;; i += step) {
        const LayerFacts& layer = layers[i];
        if (layer.userLayer && (pencil ? layer.locked : layer.visible) == sourceState) run.push_back(i);
        if (i == to) break;
    }
    return run;
}

bool proxyDropAllowed(const LayerFacts& target, Modifiers atEnter) {
    return (target.visible && !target.locked) || atEnter.ctrl;
}

ShowHideLockKind eyeClickKind(int visibleUserLayers, bool rowVisible) {
    return visibleUserLayers == 1 && rowVisible ? ShowHideLockKind::ShowAll : ShowHideLockKind::HideOthers;
}

ShowHideLockKind pencilClickKind(int lockedUserLayers, int rows) {
    return lockedUserLayers == rows - 1 ? ShowHideLockKind::UnlockAll : ShowHideLockKind::LockOthers;
}

CellClick cellClick(Modifiers modifiers, int rows) {
    if (modifiers.alt && modifiers.ctrl) return CellClick::HostDefault;
    if (modifiers.alt && rows > 1) return CellClick::OthersByKind;
    return CellClick::ToggleOwn;
}

}  // namespace stratafold
