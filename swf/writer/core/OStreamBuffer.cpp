/*
 * Gathers written bytes in memory and lets a single byte be set at a given position.
 */
#include "swf/OStreamBuffer.h"

namespace swf {

void OStreamBuffer::WriteByteAt(uint8_t byte, int32_t position) {
    // Positions beyond the current one are ignored, so a patch cannot open a gap.
    if (position < 0 || position > position_) return;
    if (static_cast<size_t>(position) == bytes_.size()) {
        bytes_.push_back(byte);
    } else {
        bytes_[position] = byte;
    }
    position_ = position + 1;
}

void OStreamBuffer::WriteByte(uint8_t byte) {
    bytes_.push_back(byte);
    ++position_;
}

void OStreamBuffer::WriteBytes(const uint8_t* data, uint32_t count) {
    bytes_.insert(bytes_.end(), data, data + count);
    position_ += static_cast<int32_t>(count);
}

}  // namespace swf
