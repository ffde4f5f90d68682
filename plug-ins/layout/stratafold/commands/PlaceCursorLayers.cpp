/*
 * Keeps layers from being locked while the document's loaded place cursor needs one of them.
 * layersToLock lists the candidates, and refuseLockingPlaceCursorLayers checks such a list, alerts
 * once and returns true if locking must not go ahead.
 */
#include "PlaceCursorLayers.h"

#include "lintel/CAlert.h"
#include "lintel/IPlaceCursor.h"
#include "lintel/InterfacePtr.h"

namespace stratafold {

bool placeCursorNeedsAny(IDataBase* database, const std::vector<UID>& layers) {
    const InterfacePtr<IPlaceCursor> cursor(
        database ? static_cast<IPlaceCursor*>(database->Instantiate(kRootUID, IPlaceCursor::kDefaultIID)) : nullptr);
    // A missing or unloaded cursor needs no layer, so locking is not refused.
    if (!cursor || !cursor->IsLoaded()) return false;
    for (const UID layer : layers)
        if (cursor->NeedsLayer(layer)) return true;
    return false;
}

std::vector<UID> layersToLock(const LayerDocument& document, UID target, ShowHideLockKind kind) {
    std::vector<UID> layers;
    if (kind != ShowHideLockKind::LockOthers && kind != ShowHideLockKind::LockAll) return layers;
    // With layers 3, 4, 5 and target 4, Lock Others gives 3, 5; Lock All ignores the target and
    // gives all three.
    for (const UID layer : document.uids)
        if (kind == ShowHideLockKind::LockAll || layer != target) layers.push_back(layer);
    return layers;
}

bool refuseLockingPlaceCursorLayers(IDataBase* database, const std::vector<UID>& layers) {
    if (!placeCursorNeedsAny(database, layers)) return false;
    CAlert::ModalAlert(Translated("LockingPlaceGunUsedLayer"), Translated("OK"), TSString(), TSString(), 1, 1);
    return true;
}

}  // namespace stratafold
