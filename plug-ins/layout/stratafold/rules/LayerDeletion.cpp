/*
 * Plans deletions on plain layer facts and deletes nothing itself. planDeleteLayers gathers the
 * deletable targets and the combined use of those holding something, then picks the alert from
 * both; promptKey turns that into its string key.
 */
#include "LayerDeletion.h"

#include "ids.h"

namespace stratafold {

const char* promptKey(DeletePrompt prompt) {
    switch (prompt) {
    case DeletePrompt::None:
        return "";
    case DeletePrompt::PlaceCursorNeedsLayer:
        return "DeletingPlaceGunUsedLayer";
    case DeletePrompt::OneGuideLayer:
        return "DeleteOneGuideLayer";
    case DeletePrompt::OneLayer:
        return "DeleteOneLayer";
    case DeletePrompt::GuideLayers:
        return "DeleteGuideLayers";
    case DeletePrompt::MultiLayers:
        return "DeleteMultiLayers";
    }
    return "";
}

DeletionPlan planDeleteLayers(const std::vector<LayerFacts>& layers, const std::vector<std::size_t>& targets,
                              int deletableUserLayers, bool confirm) {
    DeletionPlan plan;
    // Compares the targets as given, before undeletable ones are dropped: two targets with a count
    // of 2 return an empty plan.
    if (targets.empty() || static_cast<int>(targets.size()) == deletableUserLayers) return plan;
    std::uint32_t usage = 0;
    int usedLayers = 0;
    bool asking = confirm;
    for (const std::size_t index : targets) {
        if (index >= layers.size() || !layers[index].deletable) continue;
        plan.deleted.push_back(index);
        // Without asking, the loop still has to run on to collect the remaining targets.
        if (!asking) continue;
        const LayerFacts& layer = layers[index];
        if (layer.usage != 0) {
            if (usedLayers++ == 0) plan.firstUsedName = layer.name;
            usage |= layer.usage;
        }
        // Enough is known to choose the alert once both kinds of use and two
        // used layers were seen.
        if ((usage & kUsageItemsAndGuides) == kUsageItemsAndGuides && usedLayers >= 2) asking = false;
    }
    if (plan.deleted.empty() || !confirm || usedLayers == 0) return plan;
    if (usage & kUsagePlaceCursor) {
        // This alert offers no choice, so the list is emptied and the caller has nothing to
        // delete. The name of the first used layer stays in the plan.
        plan.deleted.clear();
        plan.prompt = DeletePrompt::PlaceCursorNeedsLayer;
    } else if (usedLayers == 1) {
        // An exact comparison, as usage joins the bits of the used layers: one other bit among
        // them is enough to choose the general wording.
        plan.prompt = usage == kUsageRulerGuides ? DeletePrompt::OneGuideLayer : DeletePrompt::OneLayer;
    } else {
        plan.prompt = usage == kUsageRulerGuides ? DeletePrompt::GuideLayers : DeletePrompt::MultiLayers;
    }
    return plan;
}

std::vector<std::size_t> planDeleteUnused(const std::vector<LayerFacts>& layers, int deletableUserLayers) {
    std::vector<std::size_t> deleted;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        // Stops one short of the count so that a layer remains: with a count of 3 at most two are
        // taken, with 1 none.
        if (static_cast<int>(deleted.size()) >= deletableUserLayers - 1) break;
        const LayerFacts& layer = layers[i];
        if (layer.userLayer && layer.deletable && layer.usage == 0) deleted.push_back(i);
    }
    return deleted;
}

}  // namespace stratafold
