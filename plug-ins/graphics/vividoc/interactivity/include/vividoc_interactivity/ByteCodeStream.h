#pragma once

#include "kivclient/KIV_NT_NMT.h"
#include "vividoc_abc/Stream.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vividoc {

// The bytes in a new host shared buffer; empty when the host could not make one.
KIV_NT_NMT::KIVSharedBufferRef CopyToSharedBuffer(std::span<const std::uint8_t> bytes);

// Collects a bytecode unit as it is written and hands it to the host as one
// shared buffer, the form in which the movie takes its blocks.
class ByteCodeStream : public orsk::Stream {
public:
    void Write(const void* bytes, std::size_t count) override;

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    // Empty when the host could not make the buffer.
    KIV_NT_NMT::KIVSharedBufferRef CopyToSharedBuffer() const;

private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace vividoc
