#pragma once

#include "swf/SwfTag.h"

#include <vector>

namespace swf {

// Embedded bytes bound to a character id (and, through a SymbolClass entry, to a class).
class DefineBinaryDataTag : public SwfControlTag {
public:
    TagCategory Category() const override { return TagCategory::Script; }
    void SetData(const uint8_t* bytes, uint32_t size);
    void Write(SwfBitWriter& writer) override;

    std::vector<uint8_t> data;
};

}  // namespace swf
