#pragma once

#include "RadixaBinaryFields.h"
#include "RadixaRecords.h"
#include "radixa/RadixaBinaryMagic.h"

#include <cstddef>
#include <cstdint>
#include <limits>

// The binary form: the magic and a header, then each block: its header, its
// radical-stroke records (each a header, its pairs and its Tolvo-Japan1-6
// entries), its reading records (each a header of four list sizes, then every
// reading as a size byte and its bytes) and its dictionary positions. Values
// are written little-endian, field by field; bit 0 of the flag byte tells a
// reader that the file's multi-byte values are big-endian.
namespace vintrel_private::radixa_binary {

constexpr const char* kMagic = vintrel::kRadixaBinaryMagic;
constexpr std::size_t kMagicSize = vintrel::kRadixaBinaryMagicSize;
constexpr std::uint8_t kSwappedBit = 0x01;

struct FileHeader {
    std::uint8_t flags = 0;
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint16_t blockCount = 0;

    template <typename F>
    constexpr void Fields(F& f) {
        f(flags), f(major), f(minor), f(blockCount);
    }
    bool operator==(const FileHeader&) const = default;
};

struct BlockHeader {
    std::int32_t first = 0;
    std::int32_t last = 0;
    std::uint16_t radicalStrokeCount = 0;
    std::uint16_t readingCount = 0;
    std::uint16_t positionCount = 0;

    template <typename F>
    constexpr void Fields(F& f) {
        f(first), f(last), f(radicalStrokeCount), f(readingCount), f(positionCount);
    }
    bool operator==(const BlockHeader&) const = default;
};

struct RadicalStrokeHeader {
    std::uint8_t totalStrokeCount = 0;
    std::uint8_t flags = 0;
    std::uint8_t pairCount = 0;
    std::uint8_t entryCount = 0;

    template <typename F>
    constexpr void Fields(F& f) {
        f(totalStrokeCount), f(flags), f(pairCount), f(entryCount);
    }
    bool operator==(const RadicalStrokeHeader&) const = default;
};

// Two bytes, radical first, in every byte order.
struct RadicalStrokePair {
    std::uint8_t radical = 0;
    std::uint8_t strokes = 0;

    template <typename F>
    constexpr void Fields(F& f) {
        f(radical), f(strokes);
    }
    bool operator==(const RadicalStrokePair&) const = default;
};

struct ReadingHeader {
    std::uint8_t listSizes[ReadingRecord::kLists] = {};

    template <typename F>
    constexpr void Fields(F& f) {
        for (auto& size : listSizes) f(size);
    }
    bool operator==(const ReadingHeader&) const = default;
};

// Precedes the bytes of one reading.
struct ReadingSize {
    std::uint8_t size = 0;

    template <typename F>
    constexpr void Fields(F& f) {
        f(size);
    }
    bool operator==(const ReadingSize&) const = default;
};

constexpr std::size_t kHeaderSize = kMagicSize + fieldBytes<FileHeader>();

static_assert(kMagicSize == 19);
static_assert(kHeaderSize == 26);
static_assert(fieldBytes<BlockHeader>() == 14);
static_assert(fieldBytes<RadicalStrokeHeader>() == 4);
static_assert(fieldBytes<RadicalStrokePair>() == 2);
static_assert(fieldBytes<CollectionEntry>() == 5);
static_assert(fieldBytes<ReadingHeader>() == 4);
static_assert(fieldBytes<DictionaryPosition>() == 5);

// Largest counts the fields hold.
constexpr std::size_t kMaxBlocks = std::numeric_limits<decltype(FileHeader::blockCount)>::max();
constexpr std::size_t kMaxBlockRecords = std::numeric_limits<decltype(BlockHeader::readingCount)>::max();
// Pairs, entries, readings per list, bytes per reading.
constexpr std::size_t kMaxSmallCount = std::numeric_limits<decltype(ReadingSize::size)>::max();
static_assert(kMaxBlocks == 0xffff && kMaxBlockRecords == 0xffff && kMaxSmallCount == 0xff);

}  // namespace vintrel_private::radixa_binary
