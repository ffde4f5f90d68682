#include "RadixaBinaryWriter.h"

#include "RadixaBinaryFormat.h"
#include "RadixaData.h"

#include <cstdint>

namespace vintrel_private {
namespace {

using namespace radixa_binary;

class LittleEndianSink {
public:
    explicit LittleEndianSink(std::string& out) : out_(out) {}
    void u8(std::uint32_t value) { out_.push_back(static_cast<char>(value & 0xff)); }
    void u16(std::uint32_t value) {
        u8(value);
        u8(value >> 8);
    }
    void i32(std::int32_t value) {
        const auto bits = static_cast<std::uint32_t>(value);
        u16(bits);
        u16(bits >> 16);
    }
    void text(const std::string& value) { out_ += value; }

private:
    std::string& out_;
};

bool recordFits(const RadicalStrokeRecord& record) {
    return record.pairs.size() <= kMaxSmallCount && record.entries.size() <= kMaxSmallCount;
}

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

void writeRecord(LittleEndianSink& sink, const RadicalStrokeRecord& record) {
    sink.u8(record.totalStrokeCount);
    sink.u8(record.flags);
    sink.u8(static_cast<std::uint32_t>(record.pairs.size()));
    sink.u8(static_cast<std::uint32_t>(record.entries.size()));
    for (const auto pair : record.pairs) sink.u16(pair);  // radical byte, then strokes byte
    for (const auto& entry : record.entries) {
        sink.u16(entry.cid);
        sink.u8(entry.radical);
        sink.u8(entry.radicalStrokes);
        sink.u8(entry.residualStrokes);
    }
}

void writeRecord(LittleEndianSink& sink, const ReadingRecord& record) {
    for (const auto& list : record.lists) sink.u8(static_cast<std::uint32_t>(list.size()));
    for (const auto& list : record.lists) {
        for (const auto& reading : list) {
            sink.u8(static_cast<std::uint32_t>(reading.size()));
            sink.text(reading);
        }
    }
}

void writeRecord(LittleEndianSink& sink, const DictionaryPosition& position) {
    sink.u8(position.volume);
    sink.u16(position.page);
    sink.u8(position.position);
    sink.u8(position.virtualFlag);
}

void writeBlock(LittleEndianSink& sink, const CodePointBlock& block) {
    sink.i32(block.first);
    sink.i32(block.last);
    sink.u16(static_cast<std::uint32_t>(block.radicalStrokes.size()));
    sink.u16(static_cast<std::uint32_t>(block.readings.size()));
    sink.u16(static_cast<std::uint32_t>(block.positions.size()));
    for (const auto& record : block.radicalStrokes) writeRecord(sink, record);
    for (const auto& record : block.readings) writeRecord(sink, record);
    for (const auto& position : block.positions) writeRecord(sink, position);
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
    std::string out;
    LittleEndianSink sink(out);
    sink.text(std::string(kMagic, kMagicSize));
    sink.u8(0);
    sink.u16(data_.major);
    sink.u16(data_.minor);
    sink.u16(static_cast<std::uint32_t>(data_.blocks.size()));
    for (const auto& block : data_.blocks) writeBlock(sink, block);
    return out;
}

}  // namespace vintrel_private
