#include "tsmodule/PageResolution.h"

#include "RecordFields.h"
#include "tsmodule/ConversionException.h"
#include "tsmodule/PageBody.h"
#include "tsmodule/TS65Support.h"
#include "tsmodule/TableCursor.h"

#include <optional>

using namespace record_fields;

namespace {

constexpr uint32_t kNone = 0xFFFFFFFF;
constexpr uint16_t kNoTable = 0xFFFF;

// Publication record.
constexpr uint32_t kRegularPageTable = 2;
constexpr uint32_t kMasterPageTable = 4;
constexpr uint32_t kDoubleSidedStart = 50;
constexpr uint32_t kFirstPageNumber = 52;
constexpr uint32_t kRightPageLeft = 64;
// Page body.
constexpr uint32_t kObjectTable = 2;
constexpr uint32_t kMasterRID = 444;
constexpr uint32_t kPageRID = 468;
constexpr uint32_t kPageBodySize = kPageRID + 4;
// Drawing object, and a text block's table holding one from byte 4.
constexpr uint32_t kObjectKind = 0;
constexpr uint8_t kTextBlock = 1;
constexpr uint32_t kObjectLeft = 6;
constexpr uint32_t kHeldTable = 46;
constexpr uint32_t kObjectRID = 254;
constexpr uint32_t kHeldOffset = 4;
constexpr uint32_t kObjectSize = kObjectRID + 4;
// Master page.
constexpr uint32_t kPairKind = 34;
constexpr uint16_t kPairedMaster = 2;
constexpr uint32_t kMasterSize = kPairKind + 2;
// The status of a read the record's own size cannot answer.
constexpr uint16_t kShortRecord = 0xFFFF;

constexpr const char* kCountFailure = "GetNumRecords() failed to retrieve the number segment table records.";
constexpr const char* kReadFailure = "GetRecord() failed when retrieving a segment record";
constexpr const char* kMasterFailure = "GetRecord() failed when retrieving a master page record";

struct Page {
    uint32_t index;
    uint32_t masterRID;
};

// A record a cursor must yield: a failed read raises the read failure.
const uint8_t* required(const uint8_t* record, const TableCursor& cursor, const char* failure) {
    ThrowIfReadFailed(record == nullptr ? cursor.GetStatus() : 0, failure);
    return record;
}

// A table whose records are too short for the fields read from them is
// damaged, and refused like a record that cannot be read.
void requireHolds(const TableCursor& cursor, uint32_t bytes, const char* failure) {
    ThrowIfReadFailed(cursor.GetCount() != 0 && !cursor.Holds(bytes) ? kShortRecord : 0, failure);
}

// The left edge of the first object with the RID among a table's records,
// whose drawing-object record starts at `offset`.
std::optional<int16_t> findIn(FSINTF* file, uint16_t tid, uint32_t offset, uint32_t rid) {
    TableCursor objects;
    ThrowIfReadFailed(objects.Open(file, tid), kCountFailure);
    requireHolds(objects, offset + kObjectSize, kReadFailure);
    for (uint32_t at = 0; at < objects.GetCount(); ++at) {
        const uint8_t* record = required(objects.Read(at), objects, kReadFailure);
        if (u32(record, offset + kObjectRID) == rid) return s16(record, offset + kObjectLeft);
    }
    return std::nullopt;
}

// The object's left edge on one page: a direct find ends the page's walk, a
// find in a text block's table lets it go on, a later find replacing it.
std::optional<int16_t> findOnPage(FSINTF* file, uint16_t tid, uint32_t rid) {
    TableCursor objects;
    ThrowIfReadFailed(objects.Open(file, tid), kCountFailure);
    requireHolds(objects, kObjectSize, kReadFailure);
    std::optional<int16_t> found;
    for (uint32_t at = 0; at < objects.GetCount(); ++at) {
        const uint8_t* record = required(objects.Read(at), objects, kReadFailure);
        if (u32(record, kObjectRID) == rid) return s16(record, kObjectLeft);
        const uint16_t held = u16(record, kHeldTable);
        if (u8(record, kObjectKind) != kTextBlock || held == kNoTable) continue;
        if (const auto inside = findIn(file, held, kHeldOffset, rid)) found = inside;
    }
    return found;
}

// A page that follows no master has no master record to read, and its pair
// kind counts as unpaired; reading it would cost every anchor of the document.
uint16_t pairKindOf(TableCursor& masters, uint32_t masterRID) {
    if (masterRID == page_body::kNoMaster) return 0;
    requireHolds(masters, kMasterSize, kMasterFailure);
    return u16(required(masters.ReadByRID(masterRID), masters, kMasterFailure), kPairKind);
}

uint32_t pageOf(TS65Support& support, TableCursor& masters, const Page& page, int16_t left) {
    const uint8_t* publication = support.GetPublicationRecord();
    const uint16_t pairKind = pairKindOf(masters, page.masterRID);
    const uint32_t onLeft = left < s16(publication, kRightPageLeft) ? 1 : 0;
    uint32_t number = page.index + u16(publication, kFirstPageNumber) - onLeft;
    if (u16(publication, kDoubleSidedStart) == page.index + 1 && (onLeft + number) % 2 == 0 &&
        pairKind == kPairedMaster)
        ++number;
    uint32_t found = kNone;
    support.FindPageByNumber(number, found);
    return found;
}

}  // namespace

uint32_t ResolvePageOfObject(TS65Support& support, uint32_t objectRID) {
    FSINTF* file = support.GetFSInterfaceToTS65File();
    const uint8_t* publication = support.GetPublicationRecord();
    TableCursor pages;
    TableCursor masters;
    if (pages.Open(file, u16(publication, kRegularPageTable)) != 0) return kNone;
    if (masters.Open(file, u16(publication, kMasterPageTable)) != 0) return kNone;
    // Short page records hold no object table, master or RID of their own.
    if (!pages.Holds(kPageBodySize)) return kNone;
    for (uint32_t at = 0; at < pages.GetCount(); ++at) {
        const uint8_t* body = pages.Read(at);
        if (body == nullptr) continue;
        const uint16_t objects = u16(body, kObjectTable);
        const uint32_t masterRID = u32(body, kMasterRID);
        const uint32_t pageRID = u32(body, kPageRID);
        if (objects == 0 || objects == kNoTable) continue;
        const std::optional<int16_t> left = findOnPage(file, objects, objectRID);
        if (!left) continue;
        const uint32_t index = pages.IndexOf(pageRID);
        if (index == TableCursor::kNoIndex) continue;
        const uint32_t page = pageOf(support, masters, Page{index, masterRID}, *left);
        if (page != kNone) return page;
    }
    return kNone;
}
