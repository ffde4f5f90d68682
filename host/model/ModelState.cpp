/*
 * Reads one version of a document without changing it: pageOrder and layerOf follow UIDs from
 * record to record, passing over a spread without a record and giving kInvalidUID for a broken
 * parent chain.
 */
#include "ModelState.h"

namespace model {

std::vector<UID> ModelState::pageOrder() const {
    std::vector<UID> order;
    for (const UID spread : spreadOrder) {
        if (const SpreadRecord* record = findRecord(spreads, spread))
            order.insert(order.end(), record->pages.begin(), record->pages.end());
    }
    return order;
}

const ItemRecord* ModelState::item(UID uid) const { return findRecord(items, uid); }
const PageRecord* ModelState::page(UID uid) const { return findRecord(pages, uid); }
const StoryRecord* ModelState::story(UID uid) const { return findRecord(stories, uid); }
const LayerRecord* ModelState::layer(UID uid) const { return layers.lookup(uid); }

UID ModelState::layerOf(UID uid) const {
    // Bounded: a malformed parent chain must not loop.
    for (std::size_t depth = 0; depth <= items.size(); ++depth) {
        const ItemRecord* record = item(uid);
        if (!record) return kInvalidUID;
        // Only an item directly on a page holds its layer: for a child of a group, the first pass
        // climbs to the group and the second returns the group's layer.
        if (page(record->parent)) return record->layer;
        uid = record->parent;
    }
    return kInvalidUID;
}

}  // namespace model
