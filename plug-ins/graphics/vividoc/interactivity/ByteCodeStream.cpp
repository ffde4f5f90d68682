/*
 * Gathers bytes in a growing vector and copies them into a host shared buffer.
 */
#include "vividoc_interactivity/ByteCodeStream.h"

#include <cstring>

namespace vividoc {

void ByteCodeStream::Write(const void* bytes, std::size_t count) {
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    bytes_.insert(bytes_.end(), first, first + count);
}

KIV_NT_NMT::KIVSharedBufferRef CopyToSharedBuffer(std::span<const std::uint8_t> bytes) {
    KIV_NT_NMT::KIVSharedBufferRef buffer;
    buffer.Allocate(static_cast<KIVUInt32>(bytes.size()));
    // A failed allocation gives an empty reference, which callers have to check for.
    if (buffer.handle() == nullptr) return {};
    // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!bytes.empty()) std::memcpy(buffer.data(), bytes.data(), bytes.size());
    return buffer;
}

// Qualified because the member's name hides the free function.
KIV_NT_NMT::KIVSharedBufferRef ByteCodeStream::CopyToSharedBuffer() const { return vividoc::CopyToSharedBuffer(bytes_); }

}  // namespace vividoc
