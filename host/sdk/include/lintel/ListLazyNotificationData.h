#pragma once

#include "lintel/ids.h"

#include <algorithm>
#include <vector>

// What a lazy change says changed: the objects named, each once, in the order
// they were first named. The host keeps a copy of its own; the changes of one
// command to one subject and protocol merge into one list.
class ListLazyNotificationData {
public:
    ListLazyNotificationData() = default;
    explicit ListLazyNotificationData(std::vector<UID> items) {
        for (const UID item : items) ItemChanged(item);
    }

    void ItemChanged(UID item) {
        if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
    }
    void Merge(const ListLazyNotificationData& later) {
        for (const UID item : later.items_) ItemChanged(item);
    }
    const std::vector<UID>& ItemsChanged() const { return items_; }

private:
    std::vector<UID> items_;
};
