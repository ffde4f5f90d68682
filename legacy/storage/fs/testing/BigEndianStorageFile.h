#pragma once

#include "TSFileHeader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace brkfs::test_files {

inline uint8_t reversed(uint8_t byte) {
    uint8_t out = 0;
    for (int bit = 0; bit < 8; ++bit) {
        if (byte & (1 << bit)) out |= static_cast<uint8_t>(0x80 >> bit);
    }
    return out;
}

inline void putBig16(std::vector<uint8_t>& bytes, size_t offset, uint16_t value) {
    bytes[offset] = static_cast<uint8_t>(value >> 8);
    bytes[offset + 1] = static_cast<uint8_t>(value);
}

inline void putBig32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    putBig16(bytes, offset, static_cast<uint16_t>(value >> 16));
    putBig16(bytes, offset + 2, static_cast<uint16_t>(value));
}

// A storage file as a machine of the other byte order writes it: one table of
// class 4 (three 4-byte records) in the saved version, a committed version
// beside it, and an extent list.
inline std::vector<uint8_t> bigEndianFile() {
    std::vector<uint8_t> bytes(4096, 0);
    putBig16(bytes, 6, TSFileHeader::kNativeMark);
    bytes[8] = reversed(TSFileHeader::ClosedCleanly);
    putBig16(bytes, 10, TSFileHeader::kFormat);
    putBig16(bytes, 12, 6);
    putBig16(bytes, 14, 12);
    putBig16(bytes, 16, kSaved | kCommitted);
    putBig32(bytes, 22, 4096);
    putBig32(bytes, 26, 4096);
    bytes[38] = 0;
    bytes[42] = 5;
    bytes[45] = 0;  // saved root: a directory chunk of one entry at 1024
    putBig16(bytes, 46, 1);
    putBig32(bytes, 48, 1024);
    putBig16(bytes, 84, TSFileHeader::kLargestChunk);
    putBig32(bytes, 86, 192);
    putBig16(bytes, 90, 0);  // the table is the root table
    putBig16(bytes, 102, 1);
    putBig32(bytes, 104, 2048);
    putBig16(bytes, 108, TSFileHeader::kSignature);
    putBig16(bytes, 110, 0x0632);
    const struct {
        uint8_t flags;
        uint16_t size;
    } classes[] = {{0x38, 16}, {0x38, 10}, {0x38, 0}, {0x38, 0}, {0x0B, 4}};
    for (size_t i = 0; i < 5; ++i) {
        const size_t at = 192 + 14 * i;
        bytes[at] = reversed(classes[i].flags);
        bytes[at + 2] = 5;
        bytes[at + 3] = 8;
        putBig16(bytes, at + 4, classes[i].size);
        putBig16(bytes, at + 6, 100);
        putBig16(bytes, at + 8, 25);
        putBig32(bytes, at + 10, 7 + static_cast<uint32_t>(i));
    }
    bytes[1024 + 1] = 4;  // the directory entry: root chunk of class 4 at 1536
    putBig16(bytes, 1024 + 2, 3);
    putBig32(bytes, 1024 + 4, 1536);
    bytes[1024 + 10] = 0x80;  // in use, as the other order allocates it
    bytes[1024 + 11] = 4;
    for (uint32_t i = 0; i < 3; ++i) putBig32(bytes, 1536 + 4 * i, 0x01020300 + i);
    putBig16(bytes, 2048, 0);  // one free run
    putBig32(bytes, 2050, 3072);
    putBig32(bytes, 2054, 1024);
    return bytes;
}

}  // namespace brkfs::test_files
