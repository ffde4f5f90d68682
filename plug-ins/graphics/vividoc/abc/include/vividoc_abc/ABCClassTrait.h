/*
 * Holds the indices that bind a script's trait to a class, fixed at construction and written out
 * later.
 */
#pragma once

#include "vividoc_abc/ABCTrait.h"

#include <cstdint>

namespace orsk {

class ABCClassTrait : public ABCTrait {
public:
    ABCClassTrait(std::uint32_t name, std::uint32_t classIndex, std::uint32_t slotId)
        : name_(name), classIndex_(classIndex), slotId_(slotId) {}

    std::uint8_t Kind() const override { return kClassKind; }
    void Write(Stream& stream) const override;

    std::uint32_t Name() const { return name_; }
    std::uint32_t ClassIndex() const { return classIndex_; }
    std::uint32_t SlotId() const { return slotId_; }

private:
    // An index into the multiname pool, counted from 1, while the class index below counts from 0.
    std::uint32_t name_;
    std::uint32_t classIndex_;
    std::uint32_t slotId_;
};

}  // namespace orsk
