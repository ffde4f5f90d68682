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

}  // namespace model
