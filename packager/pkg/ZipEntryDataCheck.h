#pragma once

#include <cstddef>
#include <cstdint>

namespace pkg::zip {

class ZipByteCodec;

// Holds the bytes read from an entry to what its central header declares: never more than the
// uncompressed size, no end before it, and the CRC-32 of the whole once the reader reaches the end.
class ZipEntryDataCheck {
public:
    ZipEntryDataCheck(uint64_t size, uint32_t crc) : size_(size), expectedCrc_(crc) {}

    // Reads through the codec; 0 only at the end, after the whole has passed the checks.
    // Throws BadEntrySize or BadEntryCrc.
    size_t Read(ZipByteCodec& codec, char* data, size_t count);

private:
    void Finish(ZipByteCodec& codec);

    uint64_t size_ = 0;
    uint64_t done_ = 0;
    uint32_t expectedCrc_ = 0;
    uint32_t crc_ = 0;
    bool finished_ = false;
};

}  // namespace pkg::zip
