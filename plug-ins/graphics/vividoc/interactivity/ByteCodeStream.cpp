#include "vividoc_interactivity/ByteCodeStream.h"

#include <cstring>

namespace vividoc {

void ByteCodeStream::Write(const void* bytes, std::size_t count) {
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    bytes_.insert(bytes_.end(), first, first + count);
}

KIV_NT_NMT::KIVSharedBufferRef ByteCodeStream::CopyToSharedBuffer() const {
    KIV_NT_NMT::KIVSharedBufferRef buffer;
    buffer.Allocate(static_cast<KIVUInt32>(bytes_.size()));
    if (buffer.handle() == nullptr) return {};
    if (!bytes_.empty()) std::memcpy(buffer.data(), bytes_.data(), bytes_.size());
    return buffer;
}

}  // namespace vividoc
