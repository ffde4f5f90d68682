/*
 * Merges a list naming some of a page's fields into the page's full order.
 */
#include "TabOrderPositions.h"

#include <algorithm>

namespace knobwell {

std::vector<UID> MergeListedIntoPageOrder(const std::vector<UID>& pageOrder, const std::vector<UID>& listed) {
    const auto contains = [](const std::vector<UID>& list, UID uid) {
        return std::find(list.begin(), list.end(), uid) != list.end();
    };
    std::vector<UID> fill;
    for (const UID field : listed)
        if (contains(pageOrder, field) && !contains(fill, field)) fill.push_back(field);
    std::vector<UID> merged;
    auto next = fill.begin();
    // Page A B C D with D, B listed gives A D C B. Next stays in range while the page names each
    // field once.
    for (const UID field : pageOrder) merged.push_back(contains(fill, field) ? *next++ : field);
    return merged;
}

}  // namespace knobwell
