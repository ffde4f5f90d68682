// Layers the document's place cursor needs may not be locked: the snippet
// loaded there is placed onto them.
#pragma once

#include "LayerDocument.h"
#include "ids.h"
#include "lintel/IDataBase.h"

#include <vector>

namespace stratafold {

// Whether what the document's place cursor has loaded needs any of the layers.
bool placeCursorNeedsAny(IDataBase* database, const std::vector<UID>& layers);

// The layers Lock Others (all but the target) or Lock All (all) offers the
// place cursor; none for the other kinds.
std::vector<UID> layersToLock(const LayerDocument& document, UID target, ShowHideLockKind kind);

// Shows "LockingPlaceGunUsedLayer" (OK only) and answers true when the place
// cursor needs one of the layers, so they must not be locked.
bool refuseLockingPlaceCursorLayers(IDataBase* database, const std::vector<UID>& layers);

}  // namespace stratafold
