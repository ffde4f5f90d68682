#pragma once

#include "Result.h"

#include <cstdint>

namespace brkfs {

// The file under the space allocator: it only ever changes the file's length
// and writes the extent list back.
class SpaceFile {
public:
    virtual ~SpaceFile() = default;
    virtual Result setEndOfFile(uint32_t size) = 0;
    virtual Result write(uint32_t offset, const void* data, uint16_t size) = 0;
};

}  // namespace brkfs
