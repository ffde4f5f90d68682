#include "RadixaBinaryReader.h"

#include "RadixaBinaryFormat.h"
#include "RadixaData.h"

#include <cstring>

namespace vintrel_private {

using namespace radixa_binary;

// Hands out the buffer in steps, each step checked against the end before any
// of its bytes is used, and reverses multi-byte values when the file says so.
class RadixaBinaryReader::Cursor {
public:
    Cursor(const unsigned char* bytes, std::size_t length) : at_(bytes), left_(length) {}

    bool take(std::size_t size) {
        if (size > left_) return false;
        step_ = at_;
        at_ += size;
        left_ -= size;
        return true;
    }
    // Values of the step taken last, by offset inside it.
    std::uint8_t u8(std::size_t offset) const { return step_[offset]; }
    std::uint16_t u16(std::size_t offset) const {
        const unsigned low = step_[offset + (swapped ? 1 : 0)];
        const unsigned high = step_[offset + (swapped ? 0 : 1)];
        return static_cast<std::uint16_t>(low | high << 8);
    }
    std::int32_t i32(std::size_t offset) const {
        const std::uint32_t low = u16(offset + (swapped ? 2 : 0));
        const std::uint32_t high = u16(offset + (swapped ? 0 : 2));
        return static_cast<std::int32_t>(low | high << 16);
    }
    const char* text() const { return reinterpret_cast<const char*>(step_); }

    bool swapped = false;

private:
    const unsigned char* at_;
    std::size_t left_;
    const unsigned char* step_ = nullptr;
};

RadixaBinaryReader::Result RadixaBinaryReader::read(const unsigned char* bytes, std::size_t length) {
    if (length < kMagicSize || std::memcmp(bytes, kMagic, kMagicSize) != 0) return Result::notBinary;
    Cursor cursor(bytes + kMagicSize, length - kMagicSize);
    if (!cursor.take(kHeaderSize - kMagicSize)) return Result::headerCut;
    cursor.swapped = (cursor.u8(0) & kSwappedBit) != 0;
    data_.major = cursor.u16(1);
    data_.minor = cursor.u16(3);
    // Unsigned: the field holds up to 65535 blocks.
    const std::uint32_t blockCount = cursor.u16(5);
    data_.blocks.clear();
    data_.blocks.reserve(blockCount);
    for (std::uint32_t i = 0; i < blockCount; ++i) {
        data_.blocks.emplace_back();
        if (!readBlock(cursor, data_.blocks.back())) return Result::truncated;
    }
    data_.valid = true;
    return Result::read;
}

bool RadixaBinaryReader::readBlock(Cursor& cursor, CodePointBlock& block) {
    if (!cursor.take(kBlockHeaderSize)) return false;
    block.first = cursor.i32(0);
    block.last = cursor.i32(4);
    const std::uint32_t radicalStrokeCount = cursor.u16(8);
    const std::uint32_t readingCount = cursor.u16(10);
    const std::uint32_t positionCount = cursor.u16(12);
    return readRadicalStrokes(cursor, block, radicalStrokeCount) &&
           readReadings(cursor, block, readingCount) && readPositions(cursor, block, positionCount);
}

bool RadixaBinaryReader::readRadicalStrokes(Cursor& cursor, CodePointBlock& block, std::uint32_t count) {
    block.radicalStrokes.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!cursor.take(kRadicalStrokeHeaderSize)) return false;
        RadicalStrokeRecord record;
        record.totalStrokeCount = cursor.u8(0);
        record.flags = cursor.u8(1);
        const unsigned pairCount = cursor.u8(2);
        const unsigned entryCount = cursor.u8(3);
        for (unsigned p = 0; p < pairCount; ++p) {
            if (!cursor.take(kPairSize)) return false;
            record.pairs.push_back(static_cast<std::uint16_t>(cursor.u8(0) | cursor.u8(1) << 8));
        }
        for (unsigned e = 0; e < entryCount; ++e) {
            if (!cursor.take(kEntrySize)) return false;
            CollectionEntry entry;
            entry.cid = cursor.u16(0);
            entry.radical = cursor.u8(2);
            entry.radicalStrokes = cursor.u8(3);
            entry.residualStrokes = cursor.u8(4);
            record.entries.push_back(entry);
            data_.storeCid(entry.cid, codePointOf(block.first, i));
        }
        block.radicalStrokes.push_back(std::move(record));
    }
    return true;
}

bool RadixaBinaryReader::readReadings(Cursor& cursor, CodePointBlock& block, std::uint32_t count) {
    block.readings.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!cursor.take(kReadingHeaderSize)) return false;
        unsigned listSizes[ReadingRecord::kLists];
        for (int list = 0; list < ReadingRecord::kLists; ++list) listSizes[list] = cursor.u8(list);
        ReadingRecord record;
        for (int list = 0; list < ReadingRecord::kLists; ++list) {
            for (unsigned r = 0; r < listSizes[list]; ++r) {
                if (!cursor.take(1)) return false;
                const std::size_t size = cursor.u8(0);
                if (!cursor.take(size)) return false;
                record.lists[list].emplace_back(cursor.text(), size);
            }
        }
        block.readings.push_back(std::move(record));
    }
    return true;
}

bool RadixaBinaryReader::readPositions(Cursor& cursor, CodePointBlock& block, std::uint32_t count) {
    block.positions.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!cursor.take(kPositionSize)) return false;
        DictionaryPosition position;
        position.volume = cursor.u8(0);
        position.page = cursor.u16(1);
        position.position = cursor.u8(3);
        position.virtualFlag = cursor.u8(4);
        block.positions.push_back(position);
    }
    return true;
}

}  // namespace vintrel_private
