// Show All, Hide Others, Lock Others and the rest: which of them the flyout's
// two entries offer, and the show or lock commands each makes.
#pragma once

#include "LayerFacts.h"
#include "ids.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace stratafold {

// Hidden or locked state of the document's user layers, as the layer
// utilities' any-layer queries answer it.
struct SwitchSummary {
    bool any = false;      // some user layer is hidden (or locked)
    bool outFlag = false;  // some layer the panel does not list is
};

// The entry's kind: Show All while anything is hidden, else Hide Others unless
// every one of the n user layers is a target (c), then Hide All.
ShowHideLockKind showKind(SwitchSummary hidden, int userLayers, int targets);
ShowHideLockKind lockKind(SwitchSummary locked, int userLayers, int targets);

// The string key naming the command sequence, and the entry's text key.
const char* sequenceKey(ShowHideLockKind kind);
const char* entryKey(ShowHideLockKind kind);

struct LayerSwitch {
    std::size_t layer;      // index in the layer list
    std::uint32_t command;  // kShowLayerCmdBoss or kLockLayerCmdBoss
    bool value;             // yes: show, or lock
    bool operator==(const LayerSwitch&) const = default;
};

// One command per user layer that changes, in layer-list order; layers that
// already are as the kind wants are left out.
std::vector<LayerSwitch> planShowHideLock(const std::vector<LayerFacts>& layers,
                                          std::optional<std::size_t> target, ShowHideLockKind kind);

}  // namespace stratafold
