#pragma once

// A document's layer records by UID, with a tally of how many layers have
// each combination of switches. The layer utilities count layers by their
// switches for every eye or lock click the panel and the layout view hear;
// reading the tally costs the same for five layers or five thousand, where
// walking the records grew with the document.
#include "LayerRecord.h"
#include "PersistentMap.h"
#include "lintel/ids.h"

#include <array>
#include <cstdint>
#include <utility>

namespace model {

// The switches a layer is counted by, as bits of its pattern.
enum LayerFact : std::uint32_t {
    kFactLocked = 1u << 0,
    kFactVisible = 1u << 1,
    kFactGuidesShown = 1u << 2,
    kFactGuidesLocked = 1u << 3,
    kFactUser = 1u << 4,
    kFactPrintable = 1u << 5,
};
constexpr std::uint32_t kLayerPatterns = 1u << 6;

constexpr std::uint32_t patternOf(const LayerRecord& layer) {
    return (layer.locked ? kFactLocked : 0u) | (layer.visible ? kFactVisible : 0u) |
           (layer.guidesShown ? kFactGuidesShown : 0u) | (layer.guidesLocked ? kFactGuidesLocked : 0u) |
           (layer.user ? kFactUser : 0u) | (layer.printable ? kFactPrintable : 0u);
}

class LayerRecords {
public:
    using const_iterator = PersistentMap<UID, LayerRecord>::const_iterator;

    std::size_t size() const { return records_.size(); }
    const_iterator begin() const { return records_.begin(); }
    const_iterator end() const { return records_.end(); }
    const LayerRecord* lookup(UID layer) const { return records_.lookup(layer); }
    std::size_t count(UID layer) const { return records_.count(layer); }

    // How many layers have exactly this pattern of switches.
    std::int32_t withPattern(std::uint32_t pattern) const {
        return pattern < kLayerPatterns ? tally_[pattern] : 0;
    }
    std::int32_t userLayers() const {
        std::int32_t users = 0;
        for (std::uint32_t pattern = 0; pattern < kLayerPatterns; ++pattern)
            users += pattern & kFactUser ? tally_[pattern] : 0;
        return users;
    }

    // Changes go through here so the tally follows them.
    void set(UID layer, LayerRecord record) {
        forget(layer);
        ++tally_[patternOf(record)];
        records_[layer] = std::move(record);
    }
    template <class Change>
    void change(UID layer, Change change) {
        forget(layer);
        LayerRecord& record = records_[layer];
        change(record);
        ++tally_[patternOf(record)];
    }
    void erase(UID layer) {
        forget(layer);
        records_.erase(layer);
    }

private:
    void forget(UID layer) {
        if (const LayerRecord* before = lookup(layer)) --tally_[patternOf(*before)];
    }

    PersistentMap<UID, LayerRecord> records_;
    std::array<std::int32_t, kLayerPatterns> tally_{};
};

}  // namespace model
