/*
 * Appends each write to the end of a byte vector, keeping earlier bytes.
 */
#include "vividoc_abc/BufferStream.h"

namespace orsk {

void BufferStream::Write(const void* bytes, std::size_t count) {
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    bytes_.insert(bytes_.end(), first, first + count);
}

}  // namespace orsk
