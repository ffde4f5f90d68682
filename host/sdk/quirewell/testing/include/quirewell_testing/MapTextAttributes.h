/*
 * Stands in for a boss's attributes and lets a test detect writes, as setting and removing feed
 * one change count. Indexes follow ascending ids, so adding or removing an id can shift them.
 */
#pragma once

// Text attributes held in a map, for tests that put them on a boss.
#include "lintel/CTSUnknown.h"
#include "quirewell/ITextAttributes.h"

#include <map>

namespace quirewell_testing {

class MapTextAttributes final : public CTSUnknown<ITextAttributes> {
public:
    using CTSUnknown::CTSUnknown;
    std::int32_t CountAttributes() const override { return static_cast<std::int32_t>(values_.size()); }
    std::int32_t GetAttributeID(std::int32_t index) const override {
        auto at = values_.begin();
        for (std::int32_t i = 0; i < index && at != values_.end(); ++i) ++at;
        // An index past the end gives 0, the same as a stored id of 0 would.
        return at == values_.end() ? 0 : at->first;
    }
    bool16 HasAttribute(std::int32_t id) const override { return values_.contains(id) ? kTrue : kFalse; }
    std::int32_t GetAttribute(std::int32_t id) const override {
        const auto found = values_.find(id);
        return found == values_.end() ? 0 : found->second;
    }
    void SetAttribute(std::int32_t id, std::int32_t value) override {
        values_[id] = value;
        // Counts even when the value is the same, so needless writes show up.
        ++changes_;
    }
    void RemoveAttribute(std::int32_t id) override {
        // Erasing gives 1 or 0, so removing an absent id is no change.
        changes_ += static_cast<std::int32_t>(values_.erase(id));
    }
    void RemoveAll() override {
        values_.clear();
        // One change, however many values went.
        ++changes_;
    }
    std::int32_t GetChangeCount() const override { return changes_; }
    void Settle() override { ++settled; }

    std::int32_t settled = 0;

private:
    std::map<std::int32_t, std::int32_t> values_;
    std::int32_t changes_ = 0;
};

}  // namespace quirewell_testing
