/*
 * Serialises the database into one string, in the order in which the binary reader takes it.
 * fits() compares the counts with the limits of their fields; bytes() then narrows the same counts
 * without looking again, so fits() has to be asked first. Numbers go out through appendRecord(),
 * while the text of a reading is appended as it is.
 */
#include "RadixaBinaryWriter.h"

#include "RadixaBinaryFormat.h"
#include "RadixaData.h"

#include <cstdint>

namespace vintrel_private {
namespace {

using namespace radixa_binary;

bool recordFits(const RadicalStrokeRecord& record) {
    return record.pairs.size() <= kMaxSmallCount && record.entries.size() <= kMaxSmallCount;
}

// Two limits apply: readings per list and bytes, not characters, per reading. A reading of 255
// bytes fits, one of 256 does not.
bool recordFits(const ReadingRecord& record) {
    for (const auto& list : record.lists) {
        if (list.size() > kMaxSmallCount) return false;
        for (const auto& reading : list) {
            if (reading.size() > kMaxSmallCount) return false;
        }
    }
    return true;
}

bool blockFits(const CodePointBlock& block) {
    if (block.radicalStrokes.size() > kMaxBlockRecords || block.readings.size() > kMaxBlockRecords ||
        block.positions.size() > kMaxBlockRecords)
        return false;
    for (const auto& record : block.radicalStrokes) {
        if (!recordFits(record)) return false;
    }
    for (const auto& record : block.readings) {
        if (!recordFits(record)) return false;
    }
    return true;
}

// The size of a list or a reading in its one-byte field; fits() has checked it.
template <typename List>
std::uint8_t smallCount(const List& list) {
    // An unchecked size of 256 would become 0 here, and a reader would take the list's bytes for
    // whatever follows it.
    return static_cast<std::uint8_t>(list.size());
}

void writeRecord(std::string& out, const RadicalStrokeRecord& record) {
    appendRecord(out, RadicalStrokeHeader{record.totalStrokeCount, record.flags, smallCount(record.pairs),
                                          smallCount(record.entries)});
    for (const auto pair : record.pairs) {
        // A stroke count of -1 becomes the byte 0xff, which the reading side turns back into -1.
        appendRecord(out, RadicalStrokePair{static_cast<std::uint8_t>(RadicalStrokeRecord::radicalOf(pair)),
                                            static_cast<std::uint8_t>(RadicalStrokeRecord::strokesOf(pair))});
    }
    for (const auto& entry : record.entries) appendRecord(out, entry);
}

void writeRecord(std::string& out, const ReadingRecord& record) {
    ReadingHeader header;
    for (int list = 0; list < ReadingRecord::kLists; ++list)
        header.listSizes[list] = smallCount(record.lists[list]);
    // All four sizes go out before the first reading, because the reader needs them to tell where
    // one list ends and the next begins.
    appendRecord(out, header);
    for (const auto& list : record.lists) {
        for (const auto& reading : list) {
            appendRecord(out, ReadingSize{smallCount(reading)});
            out += reading;
        }
    }
}

void writeRecord(std::string& out, const DictionaryPosition& position) { appendRecord(out, position); }

void writeBlock(std::string& out, const CodePointBlock& block) {
    appendRecord(out,
                 BlockHeader{block.first, block.last, static_cast<std::uint16_t>(block.radicalStrokes.size()),
                             static_cast<std::uint16_t>(block.readings.size()),
                             static_cast<std::uint16_t>(block.positions.size())});
    for (const auto& record : block.radicalStrokes) writeRecord(out, record);
    for (const auto& record : block.readings) writeRecord(out, record);
    for (const auto& position : block.positions) writeRecord(out, position);
}

}  // namespace

bool RadixaBinaryWriter::fits() const {
    if (data_.blocks.size() > kMaxBlocks) return false;
    for (const auto& block : data_.blocks) {
        if (!blockFits(block)) return false;
    }
    return true;
}

std::string RadixaBinaryWriter::bytes() const {
    // The explicit size copies exactly kMagicSize bytes, without stopping at a zero byte.
    std::string out(kMagic, kMagicSize);
    // The flag byte is 0, leaving kSwappedBit clear, because FieldWriter puts the low byte first
    // on every machine.
    appendRecord(out,
                 FileHeader{0, data_.major, data_.minor, static_cast<std::uint16_t>(data_.blocks.size())});
    for (const auto& block : data_.blocks) writeBlock(out, block);
    return out;
}

}  // namespace vintrel_private
