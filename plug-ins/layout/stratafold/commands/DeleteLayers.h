// Delete Layer from the panel's button, its menus and a drop on the button:
// whether it may run for the target layers, and running it, asking first
// when a layer in use would go.
#pragma once

#include "LayerDocument.h"

#include <vector>

namespace stratafold {

// No while nothing is a target, every user layer is, or a target may not be
// deleted.
bool canDeleteLayers(const LayerDocument& document, const std::vector<UID>& targets);
// What the panel's buttons, menus and drop target enable by: as canDeleteLayers,
// and no while the session's drag-and-drop manager is delivering a drop. A
// drop's own handler asks canDeleteLayers: its delivery is the busy time.
bool canDeleteTargetLayers(const LayerDocument& document, const std::vector<UID>& targets);
// With confirm, layers in use are named in an alert first and Cancel deletes
// nothing; a layer the place cursor needs stops the deletion with an alert.
// Whether layers were deleted.
bool deleteLayers(const LayerDocument& document, const std::vector<UID>& targets, bool confirm);

}  // namespace stratafold
