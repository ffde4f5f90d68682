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
// Switches of layers at layer-list indices, in one sequence, with a layer's
// new name (kSetLayerNameCmdBoss) after them when one is given, and last the
// colour of the document given to each of the recoloured layers
// (kSetLayerColorCmdBoss).
struct LayerRename {
    UID layer;
    TSString name;
};
struct LayerRecolor {
    std::vector<UID> layers;
    UID color;
};
bool runLayerSwitches(const LayerDocument& document, const std::vector<LayerSwitch>& switches, const char* name,
                      const std::optional<LayerRename>& rename = std::nullopt,
                      const std::optional<LayerRecolor>& recolor = std::nullopt);
// Moves the layers, in their order, each directly under the one moved before
// it and the first under the anchor (kInvalidUID: to the top).
bool runReorderLayers(const LayerDocument& document, const std::vector<UID>& layers, UID anchor);
// Deletes the layers at these layer-list indices (a plan of the deletion rules).
bool runDeleteLayers(const LayerDocument& document, const std::vector<std::size_t>& deleted, const char* name);
// Merges the target layers into the active one and deletes them.
bool runMergeLayers(const LayerDocument& document, const std::vector<UID>& targets);
// A new layer, made active; position 1 above the reference layer (the active
// one when none is given), 2 below it, 0 at the top. Without settings the
// host's defaults make it (the next "Layer n", the next colour). A colour of
// the document given is then set on it.
bool runNewLayer(const LayerDocument& document, int position, UID reference,
                 const LayerSettings* settings = nullptr, UID color = kInvalidUID);
// A copy of each source layer, items and all, directly above it, with the
// settings given (no name: a free one made from the source's); the copy of
// the active layer becomes active. A colour of the document given is then
// set on each copy by a command of its own, as the dialog sets it on a layer.
struct LayerCopy {
    UID source;
    LayerSettings settings;
};
bool runDuplicateLayers(const LayerDocument& document, const std::vector<LayerCopy>& copies,
                        UID color = kInvalidUID);
// The settings a copy of the layer starts from: the source's own, no name.
LayerSettings settingsOf(IDataBase* database, UID layer);
// Copies of the layers with their own settings.
std::vector<LayerCopy> plainCopies(IDataBase* database, const std::vector<UID>& layers);
// Sets the session's Paste Remembers Layers (kPasteRemembersLayersCmdBoss).
bool runPasteRemembersLayers(bool remembers);

}  // namespace stratafold
