/*
 * Turns the recent entries and the buttons already there into a plan, which the caller carries
 * out: which buttons to show, which to remove, and where Open goes, directly below the last one
 * shown.
 */
#include "greetpane/RecentColumn.h"

#include <algorithm>

namespace greetpane {

ColumnPlan planRecentColumn(const std::vector<std::optional<RecentEntry>>& entries, std::bitset<kMaxRecentItems> existing,
                            bool openExists) {
    ColumnPlan plan;
    std::bitset<kMaxRecentItems> shown;
    int y = kColumnTop;
    const int count = std::min<int>(static_cast<int>(entries.size()), kMaxRecentItems);
    for (int k = 0; k < count; ++k) {
        const auto& entry = entries[static_cast<std::size_t>(k)];
        if (!entry) break;
        // A skipped entry takes no height but keeps its number: with entry 1 skipped, entry 2
        // stands at kColumnTop + kItemHeight, under kRecentButtonBase + 2.
        if (!entry->isDocument) continue;
        plan.shown.push_back({k, kRecentPanelBase + k, kRecentButtonBase + k, entry->name, entry->path,
                              !existing.test(static_cast<std::size_t>(k)), kColumnLeft, y});
        shown.set(static_cast<std::size_t>(k));
        y += kItemHeight;
    }
    for (int k = 0; k < kMaxRecentItems; ++k)
        if (existing.test(static_cast<std::size_t>(k)) && !shown.test(static_cast<std::size_t>(k))) plan.removed.push_back(k);
    plan.createOpen = !openExists;
    plan.openY = y;
    return plan;
}

}  // namespace greetpane
