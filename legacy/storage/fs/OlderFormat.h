#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace brkfs::older {

// The parts of the older storage generation that its rewrite reads. Offsets
// in the file count blocks of 2 to the block shift.
inline constexpr size_t kHeaderSize = 262;
inline constexpr size_t kLayoutVersion = 12;  // byte: 3 or 5
inline constexpr size_t kVersion5Word = 14;   // 0 for application version 0x0301
inline constexpr size_t kBlockShift = 44;
inline constexpr size_t kDescriptorBlock = 50;
inline constexpr size_t kClassCount = 58;
inline constexpr size_t kChunkDirectoryBlock = 72;
inline constexpr size_t kChunkDirectoryCount = 74;
inline constexpr size_t kRootTID = 130;
inline constexpr size_t kNextRIDs = 132;  // u32 per class, as far as the header reaches
inline constexpr size_t kTableDirectoryChunk = 260;

// Class descriptor, 10 bytes.
inline constexpr size_t kDescriptorSize = 10;
inline constexpr uint16_t kKeptDescriptorFlags = 0x0007;

// Chunk-directory entry, 24 bytes.
inline constexpr size_t kChunkEntrySize = 24;
inline constexpr size_t kChunkClass = 2;
inline constexpr size_t kChunkCount = 16;
inline constexpr size_t kChunkBlock = 18;

// Table-directory record, 10 bytes.
inline constexpr size_t kTableRecordSize = 10;
inline constexpr uint16_t kTableNotInUse = 0x0001;
inline constexpr uint16_t kRootIsData = 0x0002;
inline constexpr size_t kTableClass = 2;
inline constexpr size_t kTableRootChunk = 4;

// The new file gathers this many tables in one directory chunk.
inline constexpr size_t kTablesPerDirectoryChunk = 256;

inline uint16_t word(const uint8_t* bytes, size_t offset) {
    uint16_t value;
    std::memcpy(&value, bytes + offset, 2);
    return value;
}

inline uint32_t dword(const uint8_t* bytes, size_t offset) {
    uint32_t value;
    std::memcpy(&value, bytes + offset, 4);
    return value;
}

}  // namespace brkfs::older
