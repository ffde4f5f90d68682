#pragma once

#include "swf/SwfTag.h"

namespace swf {

// RemoveObject (character id and depth) or RemoveObject2 (depth only), by its code.
class RemoveObjectTag : public SwfControlTag {
public:
    void Write(SwfBitWriter& writer) override;
    void AddReferencedIds(std::vector<uint16_t>& ids) const override;

    uint16_t depth = 0;
};

}  // namespace swf
