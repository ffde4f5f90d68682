#pragma once

// The welcome screen's column of recent documents, planned from the host's
// recent-file list and the items an earlier opening of the dialog left.
#include <bitset>
#include <optional>
#include <string>
#include <vector>

namespace greetpane {

inline constexpr int kMaxRecentItems = 9;
inline constexpr int kRecentPanelBase = 0x1a52d;
inline constexpr int kRecentButtonBase = 0x1a51e;
inline constexpr int kOpenPanel = 0x1a51d;
inline constexpr int kOpenButton = 0x1a507;
inline constexpr int kColumnLeft = 20;
inline constexpr int kColumnTop = 142;
inline constexpr int kItemHeight = 20;

struct RecentEntry {
    std::wstring name, path;
    bool isDocument = false;
};

struct PlannedItem {
    int index = 0;  // the entry's place in the list, 0 to 8
    int panelId = 0, buttonId = 0;
    std::wstring label, path;
    bool create = false;  // no item of this index is left to reuse
    int x = kColumnLeft, y = kColumnTop;
};

struct ColumnPlan {
    std::vector<PlannedItem> shown;
    // Indices whose left-over items go: every index nothing is shown at, so no
    // item keeps an earlier label that would open an earlier file.
    std::vector<int> removed;
    bool createOpen = false;
    int openY = kColumnTop;
};

// `entries` holds the list's first entries (a missing one, nullopt, ends the
// list); `existing` the indices that already have an item.
ColumnPlan planRecentColumn(const std::vector<std::optional<RecentEntry>>& entries, std::bitset<kMaxRecentItems> existing,
                            bool openExists);

}  // namespace greetpane
