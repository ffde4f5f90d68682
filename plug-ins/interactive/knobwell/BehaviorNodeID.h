/*
 * Gives the actions list's tree a value it can compare, copy and stream to tell its rows apart.
 * Kind, index and a spare number form the whole identity: Compare and xfer, which Read and Write
 * share, cover the same three fields, so a new field must be added to both.
 */
#pragma once

// A node of the actions list: its kind, and for an action row the action's
// place in the chosen event's list.
#include "lintel/ITSStream.h"
#include "trellis/NodeID.h"

#include <compare>
#include <cstdint>
#include <tuple>

namespace knobwell {

class BehaviorNodeID final : public NodeIDClass {
public:
    static constexpr NodeType kNodeType = 0x1591C;
    enum Kind : std::int32_t { kRoot = 1, kAction = 2, kEmpty = 4, kGeneric = 8 };

    BehaviorNodeID() = default;
    BehaviorNodeID(std::int32_t kind, std::int32_t index) : kind_(kind), index_(index) {}

    std::int32_t GetKind() const { return kind_; }
    std::int32_t GetIndex() const { return index_; }

    NodeType GetNodeType() const override { return kNodeType; }
    std::int32_t Compare(const NodeIDClass* other) const override {
        // The cast is unchecked, so other must be non-null and a BehaviorNodeID.
        const auto& node = *static_cast<const BehaviorNodeID*>(other);
        // Kind decides first, then index: an action at index 5 (2, 5, 0) sorts before an empty
        // node (4, 0, 0).
        const auto order = std::tie(kind_, index_, spare_) <=> std::tie(node.kind_, node.index_, node.spare_);
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }
    NodeIDClass* Clone() const override { return new BehaviorNodeID(*this); }
    void Read(ITSStream* stream) override { xfer(stream); }
    // The cast is needed because xfer also serves Read, which changes the fields.
    void Write(ITSStream* stream) const override { const_cast<BehaviorNodeID*>(this)->xfer(stream); }

private:
    void xfer(ITSStream* stream) {
        stream->XferInt32(kind_);
        stream->XferInt32(index_);
        stream->XferInt32(spare_);
    }

    std::int32_t kind_ = kGeneric;
    std::int32_t index_ = 0;
    std::int32_t spare_ = 0;
};

}  // namespace knobwell
