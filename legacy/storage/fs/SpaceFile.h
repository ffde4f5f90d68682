#pragma once

#include <cstdint>

namespace brkfs {

// The file under the space allocator: it only ever changes the file's length
// and writes the extent list back.
class SpaceFile {
public:
    virtual ~SpaceFile() = default;
    virtual uint16_t setEndOfFile(uint32_t size) = 0;
    virtual uint16_t write(uint32_t offset, const void* data, uint16_t size) = 0;
};

}  // namespace brkfs
