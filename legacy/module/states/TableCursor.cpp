/*
 * Reads one table's records by index, by step or by RID, keeping the last read's outcome in
 * fStatus. Open comes first and closes whatever was open, so a failed Open leaves the cursor
 * closed.
 */
#include "tsmodule/TableCursor.h"

#include "tsmodule/FSINTF.h"

#include <algorithm>
#include <cstring>

namespace {

// The registry of open cursors. Their users close them once a lookup is done,
// so it is empty between lookups and nothing else ever deletes a cursor.
uint32_t gOpenCursors = 0;

constexpr uint16_t kPastEnd = 0xFFFF;

}  // namespace

uint16_t TableCursor::Open(FSINTF* file, uint16_t tid) {
    Close();
    TableInfo info;
    fStatus = file != nullptr ? file->GetTableInfo(tid, info) : kPastEnd;
    if (fStatus != 0) return fStatus;
    fFile = file;
    fTID = tid;
    fClass = info.tableClass;
    fRecordSize = info.recordSize;
    fCount = info.count;
    fIndex = 0;
    // Counted only on success, matching Close, which counts down only while a file is set.
    ++gOpenCursors;
    return 0;
}

void TableCursor::Close() {
    if (fFile == nullptr) return;
    fFile = nullptr;
    --gOpenCursors;
}

const uint8_t* TableCursor::Read(uint32_t index) {
    fIndex = index;
    if (fFile == nullptr || index >= fCount) {
        fStatus = kPastEnd;
        return nullptr;
    }
    RecordAddress address;
    address.tid = fTID;
    address.rix = index;
    void* record = nullptr;
    fStatus = fFile->GetRecord(address, record);
    // A successful read without a record becomes a failure, so null always has a nonzero status.
    if (fStatus == 0 && record == nullptr) fStatus = kPastEnd;
    return fStatus == 0 ? static_cast<const uint8_t*>(record) : nullptr;
}

// Starts from the current index: after Open the first call reads record 1, and record 0 needs
// Read(0). With 3 records, the call after index 2 moves to 3 and fails; later calls return null
// without reading.
const uint8_t* TableCursor::Next() {
    if (fIndex >= fCount) return nullptr;
    return Read(fIndex + 1);
}

uint32_t TableCursor::IndexOf(uint32_t rid) {
    if (fFile == nullptr) return kNoIndex;
    RecordAddress address;
    address.tid = fTID;
    address.rid = rid;
    fStatus = fFile->TranslateID(address);
    if (fStatus == 0 && address.rix == kNoRecord) fStatus = kPastEnd;
    if (fStatus != 0) return kNoIndex;
    return address.rix;
}

const uint8_t* TableCursor::ReadByRID(uint32_t rid) {
    const uint32_t index = IndexOf(rid);
    if (index == kNoIndex) return nullptr;
    return Read(index);
}

bool TableCursor::CopyOf(uint32_t index, uint8_t* out, uint32_t size) {
    const uint8_t* record = Read(index);
    if (record == nullptr) return false;
    // For a size of 10 and records of 6 bytes, 6 are copied and 4 zeroed; longer records are cut
    // to size.
    const uint32_t kept = std::min(size, fRecordSize);
    std::memcpy(out, record, kept);
    std::memset(out + kept, 0, size - kept);
    return true;
}

uint32_t TableCursor::OpenCount() { return gOpenCursors; }
