/*
 * Adds default records to a table that has too few, as its fill rule asks. The table's present
 * count decides what is added, so a table that has been filled takes nothing on a second call.
 * Statuses of the appends are dropped and nothing is returned, so a caller that needs the outcome
 * has to look at the table.
 */
#include "FillRules.h"

#include "DefaultRecords.h"
#include "RecordFields.h"
#include "tsrecovery/TSRecoveryReader.h"

namespace {

constexpr uint8_t kDrawingObjectClass = 25;
constexpr uint32_t kEmptyRecords = 8;

void appendPage(TSRecoveryReader& reader, TID tid) {
    auto page = default_page();
    // Starts as kNoTID, so the page names no table if no free TID is given.
    TID drawingObjects = kNoTID;
    static_cast<void>(reader.NextFreeTID(drawingObjects));
    static_cast<void>(reader.AddSyntheticTable(kDrawingObjectClass, drawingObjects));
    // The TID has to be in the page's bytes before the record is appended below.
    record_fields::setU16(page.data(), kPageDrawingObjects, drawingObjects);
    static_cast<void>(reader.AppendRecord(tid, kPageRecordSize, page.data()));
}

// Records of the table's own size: a byte-stream table takes eight bytes, not
// eight page-sized blocks a reader of one-byte records would overrun.
void appendEmptyRecords(TSRecoveryReader& reader, TID tid, uint32_t recordSize) {
    // The block scales with the record size: 8 bytes for size 1, 3776 for size 472. Size 0 would
    // leave nothing to append.
    if (recordSize == 0) return;
    const RecordBytes zeros(size_t{recordSize} * kEmptyRecords);
    static_cast<void>(
        reader.AppendRecords(tid, kEmptyRecords, static_cast<uint32_t>(zeros.size()), zeros.data()));
}

}  // namespace

void fill_default_records(TSRecoveryReader& reader, TID tid, FillRule rule) {
    TableInfo info;
    if (reader.GetTableInfo(tid, info) != kReaderOK) return;
    const uint32_t count = info.count;
    switch (rule) {
    case FillRule::Colours:
        // Only the missing tail is added, so existing colours keep their index: with 2 present,
        // Paper and Black go in as 2 and 3.
        if (count < kDefaultColourCount) {
            const auto colours = default_colours(count);
            static_cast<void>(reader.AppendRecords(tid, kDefaultColourCount - count,
                                                   static_cast<uint32_t>(colours.size()), colours.data()));
        }
        return;
    case FillRule::FaceName:
        if (count == 0)
            static_cast<void>(reader.AppendRecord(tid, kFaceNameRecordSize, default_face_name().data()));
        return;
    case FillRule::Layer:
        // The temporary record lives until the end of the whole statement, so its bytes stay valid
        // during the append.
        if (count == 0) static_cast<void>(reader.AppendRecord(tid, kLayerRecordSize, default_layer().data()));
        return;
    case FillRule::DefaultPage:
        if (count == 0) appendPage(reader, tid);
        return;
    case FillRule::EmptyRecords:
        // A table of 1 to 7 records is under the rule's threshold but gets nothing here.
        if (count == 0) appendEmptyRecords(reader, tid, info.recordSize);
        return;
    case FillRule::ChangeOnly:
    case FillRule::None:
        return;
    }
}
