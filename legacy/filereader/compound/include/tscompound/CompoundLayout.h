#pragma once

// Where a compound file keeps its own structures: the 512-byte header, the
// sector numbers of its tables and the 128-byte directory entry. The checks
// read them, and the tests that damage a file write them.

#include <cstddef>
#include <cstdint>

namespace tscompound::layout {

constexpr size_t kHeaderSize = 512;
constexpr uint8_t kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// Header fields, by offset.
constexpr size_t kByteOrderAt = 28;
constexpr size_t kSectorShiftAt = 30;
constexpr size_t kMiniSectorShiftAt = 32;
constexpr size_t kFatSectorCountAt = 44;
constexpr size_t kFirstDirectorySectorAt = 48;
constexpr size_t kFirstMiniFatSectorAt = 60;
constexpr size_t kFirstDifatSectorAt = 68;
constexpr size_t kDifatSectorCountAt = 72;
constexpr size_t kHeaderDifatAt = 76;
constexpr uint32_t kHeaderDifatCount = 109;

constexpr uint16_t kLittleEndian = 0xFFFE;
constexpr uint16_t kSmallSectorShift = 9;   // 512-byte sectors, the header alone in the first
constexpr uint16_t kLargeSectorShift = 12;  // 4096-byte sectors, the header padded to one
constexpr uint16_t kMiniSectorShift = 6;
// Streams below this size live in mini sectors inside the root entry's stream.
constexpr uint64_t kMiniStreamCutoff = 4096;

// Sector numbers with a meaning of their own.
constexpr uint32_t kLastRegularSector = 0xFFFFFFFA;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kFreeSector = 0xFFFFFFFF;

// A directory entry, by offset.
constexpr size_t kEntrySize = 128;
constexpr size_t kNameAt = 0;
constexpr size_t kNameUnits = 32;  // terminator included
constexpr size_t kNameLengthAt = 64;
constexpr size_t kTypeAt = 66;
constexpr size_t kLeftSiblingAt = 68;
constexpr size_t kRightSiblingAt = 72;
constexpr size_t kChildAt = 76;
constexpr size_t kStartSectorAt = 116;
constexpr size_t kSizeAt = 120;

constexpr uint32_t kNoEntry = 0xFFFFFFFF;

enum class EntryType : uint8_t { Unused = 0, Storage = 1, Stream = 2, Root = 5 };

}  // namespace tscompound::layout
