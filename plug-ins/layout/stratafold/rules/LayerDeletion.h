// Which layers Delete Layer and Delete Unused Layers delete, and what Delete
// asks first.
#pragma once

#include "LayerFacts.h"

#include <cstddef>
#include <string>
#include <vector>

namespace stratafold {

// The alert shown before deleting, none when nothing needs asking.
enum class DeletePrompt {
    None,
    PlaceCursorNeedsLayer,  // "DeletingPlaceGunUsedLayer", OK only: nothing is deleted
    OneGuideLayer,          // "DeleteOneGuideLayer"
    OneLayer,               // "DeleteOneLayer", "^1" the layer's name
    GuideLayers,            // "DeleteGuideLayers"
    MultiLayers,            // "DeleteMultiLayers"
};

const char* promptKey(DeletePrompt prompt);

struct DeletionPlan {
    std::vector<std::size_t> deleted;  // layer-list indices, in target order
    DeletePrompt prompt = DeletePrompt::None;
    std::string firstUsedName;  // "^1" of "DeleteOneLayer"
};

// Deleting the target layers (indices, in target order). Nothing is planned
// when there are no targets, when the targets are every layer counted as a
// deletable user layer (deletableUserLayers), or when none of them may be
// deleted. Without confirm nothing is asked.
DeletionPlan planDeleteLayers(const std::vector<LayerFacts>& layers, const std::vector<std::size_t>& targets,
                              int deletableUserLayers, bool confirm);

// Delete Unused Layers: unused deletable user layers from the bottom of the
// list, never the last of the deletable user layers.
std::vector<std::size_t> planDeleteUnused(const std::vector<LayerFacts>& layers, int deletableUserLayers);

}  // namespace stratafold
