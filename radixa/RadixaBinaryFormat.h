#pragma once

#include <cstddef>
#include <cstdint>

namespace vintrel_private {

// The binary form: a 26-byte header, then each block with its records. Values
// are written little-endian, field by field; bit 0 of the flag byte tells a
// reader that the file's multi-byte values are big-endian.
namespace radixa_binary {

constexpr char kMagic[] = "tolvo radixa binary";
constexpr std::size_t kMagicSize = sizeof(kMagic) - 1;
constexpr std::uint8_t kSwappedBit = 0x01;

constexpr std::size_t kFlagOffset = kMagicSize;
constexpr std::size_t kHeaderSize = kFlagOffset + 1 + 2 + 2 + 2;  // flag, major, minor, blocks
constexpr std::size_t kBlockHeaderSize = 4 + 4 + 2 + 2 + 2;       // first, last, three counts
constexpr std::size_t kRadicalStrokeHeaderSize = 4;               // total, flags, pairs, entries
constexpr std::size_t kPairSize = 2;                              // radical, strokes
constexpr std::size_t kEntrySize = 2 + 1 + 1 + 1;                 // CID, radical, form strokes, residual
constexpr std::size_t kReadingHeaderSize = 4;                     // one count per list
constexpr std::size_t kPositionSize = 1 + 2 + 1 + 1;              // volume, page, place, virtual

static_assert(kMagicSize == 19);
static_assert(kHeaderSize == 26);
static_assert(kBlockHeaderSize == 14);
static_assert(kEntrySize == 5);
static_assert(kPositionSize == 5);

// Largest counts the fields hold.
constexpr std::size_t kMaxBlocks = 0xffff;
constexpr std::size_t kMaxBlockRecords = 0xffff;
constexpr std::size_t kMaxSmallCount = 0xff;  // pairs, entries, readings per list, bytes per reading

}  // namespace radixa_binary
}  // namespace vintrel_private
