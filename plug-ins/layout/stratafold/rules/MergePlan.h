// Merge Layers: the merge commands in their order and the layers deleted after.
#pragma once

#include "LayerFacts.h"

#include <cstddef>
#include <vector>

namespace stratafold {

struct MergePlan {
    // Each merges one layer into the destination, in command order: a layer
    // above the destination goes before every merge planned so far, any
    // other after them.
    std::vector<std::size_t> merged;
    std::vector<std::size_t> deleted;
};

// targets are layer-list indices in target order; nothing is planned with one
// target or none. A target that may not be deleted is merged but kept.
MergePlan planMerge(const std::vector<LayerFacts>& layers, const std::vector<std::size_t>& targets,
                    std::size_t destination);

}  // namespace stratafold
