#pragma once

#include "kttables/KTRecords.h"
#include "tsmodule/ModuleMemory.h"

#include <cstdint>

class MVStream;

namespace kttables {

// A table-editor stream: its byte order, read from the header's "Intel86" tag,
// and reads that bring every numeric field into little-endian order. Every
// read checks the end of the stream first: one that would pass it reads
// nothing, leaves the reader ended, and answers false, so a damaged stream
// gives a table of what came before the damage.
class KTStreamReader : public tsmodule::ModuleAllocated {
public:
    // The stream stays its owner's; it is measured and read from the start.
    explicit KTStreamReader(MVStream* stream);

    // The 84-byte header: false when it does not fit or lacks the signatures.
    [[nodiscard]] bool readHeader();
    bool swapped() const { return swap_; }
    uint32_t recordCount() const { return recordCount_; }

    [[nodiscard]] bool bytes(void* into, uint32_t count);
    [[nodiscard]] bool skip(uint32_t count);
    [[nodiscard]] bool u16(uint16_t& value);
    [[nodiscard]] bool i16(int16_t& value);
    [[nodiscard]] bool u32(uint32_t& value);
    [[nodiscard]] bool recordHeader(KTRecordHeader& header);
    // The u32 length and the bytes of a trailing block.
    [[nodiscard]] bool skipTrailingBlock();
    // The rest of a record's body when `used` of its `length` bytes were read.
    [[nodiscard]] bool skipRest(uint32_t length, uint32_t used);

    // Bring the numeric fields of a record read with bytes() into
    // little-endian order.
    void fixU16(uint8_t* record, uint32_t at) const;
    void fixU32(uint8_t* record, uint32_t at) const;
    void fixTypedValue(uint8_t* record, uint32_t at) const;

    uint32_t position() const { return position_; }
    uint32_t left() const { return length_ - position_; }
    bool ended() const { return ended_; }
    // Ends the reader where a count says more than the stream holds.
    bool stop();
    // Back to a position already read (the start of record 27, a header not
    // consumed); clears the end a failed read left.
    void seek(uint32_t position);

    [[nodiscard]] bool readFormat(KTFormat& format);
    [[nodiscard]] bool readCellFormat(KTCellFormat& format);
    [[nodiscard]] bool readStroke(KTStrokeRecord& stroke);
    [[nodiscard]] bool readCell(KTCellRecord& cell);
    [[nodiscard]] bool readColourDefinition(KTColourDefinition& definition);
    [[nodiscard]] bool readColourValues(KTColourValues& values);

private:
    MVStream* stream_;
    uint32_t length_ = 0;
    uint32_t position_ = 0;
    uint32_t recordCount_ = 0;
    bool swap_ = false;
    bool ended_ = false;
};

}  // namespace kttables
