/*
 * Chooses what the show and lock entries offer and plans the commands that carry it out. showKind
 * and lockKind pick a kind from the summary and the counts, and the key table turns that kind into
 * text. planShowHideLock then works out the value each user layer should end with and emits a
 * command where the layer differs. Nothing here changes a layer; the plan is returned to the
 * caller.
 */
#include "ShowHideLock.h"

namespace stratafold {

namespace {

// Equal counts are not enough: an affected layer outside the panel's list sets outFlag, and the
// kind then stays with the "Others" form.
bool everyLayerTargeted(SwitchSummary summary, int userLayers, int targets) {
    return !summary.outFlag && userLayers == targets;
}

struct KindKeys {
    ShowHideLockKind kind;
    const char* sequence;
    const char* entry;
};

// The sequence and entry texts differ except for the two "Others" kinds. keysOf searches by kind,
// so the order matters only for its fallback, the first row.
constexpr KindKeys kKindKeys[] = {
    {ShowHideLockKind::ShowAll, "Show All", "Show All Layers"},
    {ShowHideLockKind::HideOthers, "Hide Others", "Hide Others"},
    {ShowHideLockKind::UnlockAll, "Unlock All", "Unlock All Layers"},
    {ShowHideLockKind::LockOthers, "Lock Others", "Lock Others"},
    {ShowHideLockKind::HideAll, "Hide All", "Hide All Layers"},
    {ShowHideLockKind::LockAll, "Lock All", "Lock All Layers"},
};

const KindKeys& keysOf(ShowHideLockKind kind) {
    for (const KindKeys& keys : kKindKeys)
        if (keys.kind == kind) return keys;
    return kKindKeys[0];
}

bool isShowKind(ShowHideLockKind kind) {
    return kind == ShowHideLockKind::ShowAll || kind == ShowHideLockKind::HideOthers ||
           kind == ShowHideLockKind::HideAll;
}

}  // namespace

ShowHideLockKind showKind(SwitchSummary hidden, int userLayers, int targets) {
    // Anything hidden wins over the target count, so this test must come first.
    if (hidden.any) return ShowHideLockKind::ShowAll;
    return everyLayerTargeted(hidden, userLayers, targets) ? ShowHideLockKind::HideAll
                                                           : ShowHideLockKind::HideOthers;
}

ShowHideLockKind lockKind(SwitchSummary locked, int userLayers, int targets) {
    if (locked.any) return ShowHideLockKind::UnlockAll;
    return everyLayerTargeted(locked, userLayers, targets) ? ShowHideLockKind::LockAll
                                                           : ShowHideLockKind::LockOthers;
}

const char* sequenceKey(ShowHideLockKind kind) { return keysOf(kind).sequence; }

const char* entryKey(ShowHideLockKind kind) { return keysOf(kind).entry; }

std::vector<LayerSwitch> planShowHideLock(const std::vector<LayerFacts>& layers,
                                          std::optional<std::size_t> target, ShowHideLockKind kind) {
    // One kind yields one sort of command, so this choice also tells the loop which field to
    // compare.
    const std::uint32_t command = isShowKind(kind) ? kShowLayerCmdBoss : kLockLayerCmdBoss;
    std::vector<LayerSwitch> switches;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const LayerFacts& layer = layers[i];
        // Skipped layers still use up an index, so the planned indices stay positions in the full
        // list.
        if (!layer.userLayer) continue;
        // The value the layer should end with; none leaves it alone.
        std::optional<bool> wanted;
        switch (kind) {
        case ShowHideLockKind::ShowAll:
            wanted = true;
            break;
        case ShowHideLockKind::HideAll:
            wanted = false;
            break;
        case ShowHideLockKind::HideOthers:
            // The target itself gets true and is shown if it was hidden. With no target the
            // comparison is false for every layer, and all of them would be hidden.
            wanted = i == target;
            break;
        case ShowHideLockKind::UnlockAll:
            wanted = false;
            break;
        case ShowHideLockKind::LockAll:
            wanted = true;
            break;
        case ShowHideLockKind::LockOthers:
            // The reverse of the case above: the target ends unlocked, and with no target every
            // user layer ends locked.
            wanted = i != target;
            break;
        }
        const bool current = command == kShowLayerCmdBoss ? layer.visible : layer.locked;
        if (wanted && *wanted != current) switches.push_back({i, command, *wanted});
    }
    return switches;
}

}  // namespace stratafold
