/*
 * Delivers the next column, row, cell or table end from the stream, one per call, passing over
 * other records. The reader must already stand on a record header, and a record read whole leaves
 * it on the next one. A record that breaks off comes back with its kind unset, which callers see
 * as the end of the stream.
 */
#include "kttables/KTSecondPass.h"

#include "kttables/KTStreamReader.h"

namespace kttables {

namespace {

constexpr uint32_t kColumnWidthAt = 8;
constexpr uint32_t kRowHeightAt = 4;

bool readValue(KTStreamReader& reader, const KTRecordHeader& header, uint32_t at, uint32_t& value) {
    return reader.skip(at) && reader.u32(value) && reader.skipRest(header.length, at + 4) &&
           reader.skipTrailingBlock();
}

}  // namespace

KTRowRecord readRowRecord(KTStreamReader& reader) {
    KTRowRecord record;
    KTRecordHeader header;
    while (reader.recordHeader(header)) {
        switch (static_cast<KTRecordCode>(header.code)) {
        case KTRecordCode::Cell:
            if (!reader.skip(2) || !reader.readCell(record.cell) ||
                !reader.skipRest(header.length, 2 + kCellSize))
                return record;
            // A cell whose text broke off is still made, with what was read.
            (void)readCellText(reader, &record.text);
            record.kind = KTRowRecord::Kind::Cell;
            return record;
        case KTRecordCode::Column:
            // The stored width comes back as it is; the caller adds the extra.
            if (!readValue(reader, header, kColumnWidthAt, record.value)) return record;
            record.kind = KTRowRecord::Kind::Column;
            return record;
        case KTRecordCode::Row:
            if (!readValue(reader, header, kRowHeightAt, record.value)) return record;
            record.kind = KTRowRecord::Kind::Row;
            return record;
        case KTRecordCode::TableEnd:
            record.kind = KTRowRecord::Kind::TableEnd;
            return record;
        default:
            // Unused records are still measured in full, as a trailing block left unread would be
            // taken for a header.
            if (!reader.skip(header.length)) return record;
            if (hasTrailingBlock(header.code) && !reader.skipTrailingBlock()) return record;
        }
    }
    return record;
}

}  // namespace kttables
