/*
 * Supplies a Read built on ReadByte and tells registered listeners, in order of registration, when
 * a stream is destroyed.
 */
#include "canvas_core/files/ByteStream.h"

namespace zelcore::filesupport {

// Derived parts are already gone here, so a listener may not use the stream as its derived type.
ByteStream_base::~ByteStream_base() {
    for (const auto& [listener, datum] : listeners_) listener(0, this, datum);
}

void ByteStream_base::AddDestructionListener(DestructionListener listener, void* datum) {
    listeners_.emplace_back(listener, datum);
}

void IByteStream::Read(void* buffer, std::uint32_t count) {
    auto* bytes = static_cast<unsigned char*>(buffer);
    for (std::uint32_t i = 0; i < count; ++i) bytes[i] = ReadByte();
}

}  // namespace zelcore::filesupport
