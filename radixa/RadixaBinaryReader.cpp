/*
 * Decodes a database from bytes in memory. read() checks the magic and takes the file header, then
 * readBlock() takes each block's header and its three lists in file order. They all advance one
 * Cursor, and nothing in the data marks where a list starts, so the order of the calls is itself
 * the format. Decoded values go straight into the shared RadixaData, CIDs included.
 */
#include "RadixaBinaryReader.h"

#include "RadixaBinaryFormat.h"
#include "RadixaData.h"

#include <cstring>
#include <string>

namespace vintrel_private {

using namespace radixa_binary;

// Hands out the buffer record by record, each checked against the end before
// any of its bytes is used, in the byte order the file says.
class RadixaBinaryReader::Cursor {
public:
    Cursor(const unsigned char* bytes, std::size_t length) : at_(bytes), left_(length) {}

    template <typename Record>
    bool take(Record& record) {
        // skip() moves `at_`, so the start is kept for decoding. A record that does not fit leaves
        // both the cursor and `record` as they were.
        const unsigned char* start = at_;
        if (!skip(fieldBytes<Record>())) return false;
        record = readRecord<Record>(start, swapped);
        return true;
    }
    bool takeText(std::size_t size, std::string& text) {
        const char* start = reinterpret_cast<const char*>(at_);
        if (!skip(size)) return false;
        text.assign(start, size);
        return true;
    }

    bool swapped = false;

private:
    bool skip(std::size_t size) {
        // Comparing with what is left, before the pointer moves, keeps `at_` from ever passing the
        // end.
        if (size > left_) return false;
        at_ += size;
        left_ -= size;
        return true;
    }

    const unsigned char* at_;
    std::size_t left_;
};

RadixaBinaryReader::Result RadixaBinaryReader::read(const unsigned char* bytes, std::size_t length) {
    // The length test must come first: it keeps memcmp inside a buffer shorter than the magic.
    if (length < kMagicSize || std::memcmp(bytes, kMagic, kMagicSize) != 0) return Result::NotBinary;
    Cursor cursor(bytes + kMagicSize, length - kMagicSize);
    // The flag byte comes first and says in which order the header's own numbers stand.
    cursor.swapped = length > kMagicSize && (bytes[kMagicSize] & kSwappedBit) != 0;
    FileHeader header;
    if (!cursor.take(header)) return Result::HeaderCut;
    data_.major = header.major;
    data_.minor = header.minor;
    data_.blocks.clear();
    // The count has 16 bits, so a false one reserves room for 65535 blocks at most.
    data_.blocks.reserve(header.blockCount);
    for (std::uint32_t i = 0; i < header.blockCount; ++i) {
        // The block joins the list before it is read, so that the records ahead of a cut are kept.
        data_.blocks.emplace_back();
        if (!readBlock(cursor, data_.blocks.back())) return Result::Truncated;
    }
    // Reached only after the last block; a file that states zero blocks gets here too.
    data_.valid = true;
    return Result::Read;
}

bool RadixaBinaryReader::readBlock(Cursor& cursor, CodePointBlock& block) {
    BlockHeader header;
    if (!cursor.take(header)) return false;
    block.first = header.first;
    block.last = header.last;
    return readRadicalStrokes(cursor, block, header.radicalStrokeCount) &&
           readReadings(cursor, block, header.readingCount) &&
           readPositions(cursor, block, header.positionCount);
}

bool RadixaBinaryReader::readRadicalStrokes(Cursor& cursor, CodePointBlock& block, std::uint32_t count) {
    block.radicalStrokes.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        RadicalStrokeHeader header;
        if (!cursor.take(header)) return false;
        RadicalStrokeRecord record;
        record.totalStrokeCount = header.totalStrokeCount;
        record.flags = header.flags;
        for (unsigned p = 0; p < header.pairCount; ++p) {
            RadicalStrokePair pair;
            if (!cursor.take(pair)) return false;
            // The stroke byte arrives unsigned and regains its sign in strokesOf(): radical 96
            // with byte 0xff is stored as 0xff60 and gives -1.
            record.pairs.push_back(RadicalStrokeRecord::pairOf(pair.radical, pair.strokes));
        }
        for (unsigned e = 0; e < header.entryCount; ++e) {
            CollectionEntry entry;
            if (!cursor.take(entry)) return false;
            record.entries.push_back(entry);
            // Needs `block.first`, which readBlock() sets beforehand. If two entries name the same
            // CID, the later one wins.
            data_.storeCid(entry.cid, codePointOf(block.first, i));
        }
        block.radicalStrokes.push_back(std::move(record));
    }
    return true;
}

bool RadixaBinaryReader::readReadings(Cursor& cursor, CodePointBlock& block, std::uint32_t count) {
    block.readings.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        ReadingHeader header;
        if (!cursor.take(header)) return false;
        ReadingRecord record;
        for (int list = 0; list < ReadingRecord::kLists; ++list) {
            for (unsigned r = 0; r < header.listSizes[list]; ++r) {
                ReadingSize size;
                std::string reading;
                // A size byte of 0 is valid and adds an empty reading, which still counts as one
                // of its list.
                if (!cursor.take(size) || !cursor.takeText(size.size, reading)) return false;
                record.lists[list].push_back(std::move(reading));
            }
        }
        block.readings.push_back(std::move(record));
    }
    return true;
}

bool RadixaBinaryReader::readPositions(Cursor& cursor, CodePointBlock& block, std::uint32_t count) {
    block.positions.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        DictionaryPosition position;
        if (!cursor.take(position)) return false;
        block.positions.push_back(position);
    }
    return true;
}

}  // namespace vintrel_private
