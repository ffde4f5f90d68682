#pragma once

// A row of a flat tree by its index: -1 the root, -2 the node the host asks
// for as the adapter's type, 0 to n-1 the rows.
#include "lintel/ITSStream.h"
#include "trellis/NodeID.h"

#include <cstdint>

namespace knobwell {

class IntNodeID final : public NodeIDClass {
public:
    static constexpr NodeType kNodeType = 6;
    static constexpr std::int32_t kRoot = -1, kGeneric = -2;

    IntNodeID() = default;
    explicit IntNodeID(std::int32_t index) : index_(index) {}

    std::int32_t GetIndex() const { return index_; }

    NodeType GetNodeType() const override { return kNodeType; }
    std::int32_t Compare(const NodeIDClass* other) const override {
        const std::int32_t theirs = static_cast<const IntNodeID*>(other)->index_;
        return index_ < theirs ? -1 : index_ > theirs ? 1 : 0;
    }
    NodeIDClass* Clone() const override { return new IntNodeID(*this); }
    void Read(ITSStream* stream) override { stream->XferInt32(index_); }
    void Write(ITSStream* stream) const override {
        std::int32_t index = index_;
        stream->XferInt32(index);
    }

    static NodeID Make(std::int32_t index) { return NodeID::Make<IntNodeID>(index); }
    // The row a node names; kGeneric for a node of another type or none.
    static std::int32_t IndexOf(const NodeID& node) {
        const auto* own = node.As<IntNodeID>();
        return own ? own->index_ : kGeneric;
    }

private:
    std::int32_t index_ = kGeneric;
};

}  // namespace knobwell
