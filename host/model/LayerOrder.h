#pragma once

// A document's layers in their order, bottom first, with each layer's place.
// Every command copies the document's state for undo; most commands leave
// the order alone, so versions share one list until one changes it, and a
// command's copy costs a pointer however many layers there are. The place of
// a layer is kept with the list, so finding it does not walk the layers.
#include "lintel/ids.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace model {

class LayerOrder {
public:
    const std::vector<UID>& uids() const { return shared_->uids; }
    std::size_t size() const { return uids().size(); }
    bool empty() const { return uids().empty(); }
    UID operator[](std::size_t index) const { return uids()[index]; }
    std::vector<UID>::const_iterator begin() const { return uids().begin(); }
    std::vector<UID>::const_iterator end() const { return uids().end(); }
    // The layer's place, -1 when it is not listed.
    std::int32_t indexOf(UID layer) const {
        const auto found = shared_->places.find(layer);
        return found == shared_->places.end() ? -1 : static_cast<std::int32_t>(found->second);
    }

    void push_back(UID layer) {
        Shared& own = owned();
        own.places[layer] = own.uids.size();
        own.uids.push_back(layer);
    }
    // False when the layer is not listed.
    bool remove(UID layer) {
        const std::int32_t at = indexOf(layer);
        if (at < 0) return false;
        Shared& own = owned();
        own.uids.erase(own.uids.begin() + at);
        own.places.erase(layer);
        renumberFrom(own, static_cast<std::size_t>(at));
        return true;
    }
    // The layers go directly under the anchor, in their order; at the top
    // when the anchor is not listed.
    void insertUnder(UID anchor, const std::vector<UID>& layers) {
        const std::int32_t anchorAt = indexOf(anchor);
        Shared& own = owned();
        const std::size_t at = anchorAt < 0 ? own.uids.size() : static_cast<std::size_t>(anchorAt);
        own.uids.insert(own.uids.begin() + static_cast<std::ptrdiff_t>(at), layers.begin(), layers.end());
        renumberFrom(own, at);
    }

private:
    struct Shared {
        std::vector<UID> uids;
        std::unordered_map<UID, std::size_t> places;
    };

    // The list to change: this version's own, copied first while another
    // version still shares it.
    Shared& owned() {
        if (shared_.use_count() > 1) shared_ = std::make_shared<Shared>(*shared_);
        return *shared_;
    }
    static void renumberFrom(Shared& own, std::size_t first) {
        for (std::size_t i = first; i < own.uids.size(); ++i) own.places[own.uids[i]] = i;
    }

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace model
