#include "MergePlan.h"

#include <algorithm>

namespace stratafold {

MergePlan planMerge(const std::vector<LayerFacts>& layers, const std::vector<std::size_t>& targets,
                    std::size_t destination) {
    MergePlan plan;
    if (targets.size() <= 1) return plan;
    std::vector<std::size_t> others;
    for (const std::size_t index : targets)
        if (index != destination && index < layers.size()) others.push_back(index);
    // Each layer above the destination goes to the front of the sequence, each
    // other one to its end.
    for (const std::size_t index : others) {
        if (index > destination)
            plan.merged.insert(plan.merged.begin(), index);
        else
            plan.merged.push_back(index);
    }
    std::ranges::sort(others);
    const std::size_t allowed = targets.size() - 1;
    for (std::size_t i = 0; i < others.size() && i < allowed; ++i)
        if (layers[others[i]].deletable) plan.deleted.push_back(others[i]);
    return plan;
}

}  // namespace stratafold
