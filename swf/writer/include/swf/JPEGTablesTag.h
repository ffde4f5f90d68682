#pragma once

#include "swf/SwfTag.h"

#include <cstdint>
#include <vector>

namespace swf {

// JPEGTables: the tables stream that DefineBits tags without tables of their own share. Its body
// is the first `length` bytes of the tables, so measuring it answers the length it was given.
class JPEGTablesTag : public SwfDefinitionTag {
public:
    // Keeps a copy of the bytes and makes their count the tag's length.
    void SetTablesData(const uint8_t* bytes, uint32_t size);
    // Never reads past the bytes it holds, whatever length it was given.
    void Write(SwfBitWriter& writer) override;

    std::vector<uint8_t> tablesData;
};

}  // namespace swf
