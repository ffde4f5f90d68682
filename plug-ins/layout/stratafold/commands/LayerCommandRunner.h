// The panel's operations on a document's layers, each run at once as the
// host's layer commands in one named command sequence: one undo step, taken
// back whole when a command of it fails.
#pragma once

#include "LayerDocument.h"
#include "ids.h"
#include "lintel/ILayers.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace stratafold {

// One command on one layer, its own undo step: show or hide (kShowLayerCmdBoss,
// yes shows), lock or unlock (kLockLayerCmdBoss, yes locks), make active
// (kSetActiveLayerCmdBoss, no value).
bool runLayerCommand(IDataBase* database, std::uint32_t command, UID layer, std::optional<bool> yes);

// Each answers whether commands ran and succeeded; nothing planned runs nothing.
bool runShowHideLock(const LayerDocument& document, UID target, ShowHideLockKind kind);
// Show and lock switches of layers at layer-list indices, in one sequence.
bool runLayerSwitches(const LayerDocument& document, const std::vector<LayerSwitch>& switches, const char* name);
// Deletes the layers at these layer-list indices (a plan of the deletion rules).
bool runDeleteLayers(const LayerDocument& document, const std::vector<std::size_t>& deleted, const char* name);
// Merges the target layers into the active one and deletes them.
bool runMergeLayers(const LayerDocument& document, const std::vector<UID>& targets);
// A new layer, made active; position 1 above the reference layer (the active
// one when none is given), 2 below it, 0 at the top. Without settings the
// host's defaults make it (the next "Layer n", the next colour).
bool runNewLayer(const LayerDocument& document, int position, UID reference,
                 const LayerSettings* settings = nullptr);

}  // namespace stratafold
