/*
 * A growable byte buffer whose reads and writes share one position.
 */
#include "swf/MemoryStream.h"

#include <algorithm>
#include <cstring>

namespace swf {

uint32_t MemoryStream::Read(void* buffer, uint32_t size) {
    // A seek may leave the position past the end; the test keeps the subtraction from wrapping.
    const size_t available = position_ < bytes_.size() ? bytes_.size() - position_ : 0;
    const auto count = static_cast<uint32_t>(std::min<size_t>(size, available));
    if (count > 0) std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    return count;
}

void MemoryStream::Write(const void* data, uint32_t size) {
    if (size == 0) return;
    // Overwrites in place and grows only as needed. A gap left by a seek becomes zeros: with 4
    // bytes held, writing 2 at position 10 gives 12 bytes, 4 to 9 being zero.
    if (bytes_.size() < position_ + size) bytes_.resize(position_ + size);
    std::memcpy(bytes_.data() + position_, data, size);
    position_ += size;
}

void MemoryStream::Seek(int64_t position, SeekOrigin origin) {
    const int64_t base = origin == SeekOrigin::Begin     ? 0
                         : origin == SeekOrigin::Current ? static_cast<int64_t>(position_)
                                                         : static_cast<int64_t>(bytes_.size());
    if (base + position < 0) throw StreamError("seek before the start of a memory stream");
    position_ = static_cast<size_t>(base + position);
}

StreamMaker MemoryStream::Maker() {
    return [] { return std::make_unique<MemoryStream>(); };
}

}  // namespace swf
