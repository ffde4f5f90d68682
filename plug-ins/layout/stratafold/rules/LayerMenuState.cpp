/*
 * Maps one snapshot of the session to the state of one menu entry. The two check-mark entries are
 * answered first, then a missing document leaves the entry untouched, and only after that does the
 * action choose its enabling rule and text. Entries acting on targets change their wording with
 * the target count, while the show and lock entries take theirs from showKind and lockKind by way
 * of entryKey.
 */
#include "LayerMenuState.h"

namespace stratafold {

namespace {

// Marks the entry as touched and unchecked; without a key it keeps its own name, as the merge
// entries do.
ActionState state(bool enabled, std::string key = {}, std::string parameter = {}) {
    return {true, enabled, false, std::move(key), std::move(parameter)};
}

// One of two keys by the number of targets; the single one names the layer.
ActionState byTargets(bool enabled, const MenuFacts& facts, const char* single, const char* several) {
    // Zero targets also take the key for several, which has no "^1" to fill.
    if (facts.targets == 1) return state(enabled, single, facts.targetName.value_or(""));
    return state(enabled, several);
}

}  // namespace

int newLayerPosition(Modifiers modifiers) {
    // Alt alone changes nothing: it matters only together with Ctrl.
    if (!modifiers.ctrl) return 0;
    return modifiers.alt ? 2 : 1;
}

const char* layerCountKey(int userLayers) { return userLayers == 1 ? "^1 Layer" : "^1 Layers"; }

ActionState actionState(LayerAction action, const MenuFacts& facts) {
    if (action == LayerAction::PasteRemembersLayers) return {true, true, facts.pasteRemembersLayers, {}, {}};
    if (action == LayerAction::SmallPaletteRows) return {true, true, facts.smallRows, {}, {}};
    // The default state has touched false. The two entries above must be answered earlier because
    // they work without a document.
    if (!facts.hasDocument) return {};
    const std::string name = facts.targetName.value_or("");
    switch (action) {
    case LayerAction::NewLayer:
    case LayerAction::RowNewLayer:
        switch (newLayerPosition(facts.modifiers)) {
        case 1:
            return state(true, "New Layer Above \"^1\"...", name);
        case 2:
            return state(true, "New Layer Below \"^1\"...", name);
        default:
            return state(true, "New Layer...");
        }
    case LayerAction::DuplicateLayer:
    case LayerAction::RowDuplicateLayer:
        return byTargets(facts.canDuplicate, facts, "Duplicate \"^1\"...", "Duplicate Layers...");
    case LayerAction::DeleteLayer:
        return byTargets(facts.canDeleteFromPanel, facts, "Delete \"^1\"", "Delete Layers");
    case LayerAction::RowDeleteLayer:
        return byTargets(facts.canDeleteFromRow, facts, "Delete \"^1\"", "Delete Layers");
    case LayerAction::LayerOptions:
    case LayerAction::RowLayerOptions:
        return byTargets(true, facts, "Layer Options for \"^1\"...", "Layer Options...");
    case LayerAction::ShowAllLayers:
        return state(facts.userLayers > 0, entryKey(showKind(facts.hidden, facts.userLayers, facts.targets)));
    case LayerAction::UnlockAllLayers:
        return state(facts.userLayers > 0, entryKey(lockKind(facts.locked, facts.userLayers, facts.targets)));
    case LayerAction::MergeLayers:
    case LayerAction::RowMergeLayers:
        return state(facts.targets > 1);
    case LayerAction::DeleteUnusedLayers:
        return state(facts.userLayers > 1);
    case LayerAction::SelectItemsOnLayer:
        // A missing name stands for no target here, so it disables the entry.
        return state(facts.targetName && facts.targetVisible && !facts.targetLocked,
                     "Select Item(s) on \"^1\"", name);
    default:
        return {};
    }
}

}  // namespace stratafold
