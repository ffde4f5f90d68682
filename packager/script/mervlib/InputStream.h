#pragma once

#include "Stream.h"

#include <cstddef>
#include <cstdint>

namespace mervlib {

// A source of bytes with a position.
class InputStream : public Stream {
public:
    enum Origin : int { kFromStart = 0, kFromCurrent = 1, kFromEnd = 2 };

    virtual bool Seek(std::int64_t offset, int origin) = 0;
    virtual std::int64_t Tell() = 0;
    virtual void Rewind() = 0;
    // Bytes read; 0 at the end or on a read error.
    virtual std::size_t Read(void* buffer, std::size_t length) = 0;
};

}  // namespace mervlib
