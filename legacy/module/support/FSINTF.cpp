/*
 * Reads a document's records through an ITSReader and mostly answers 16-bit status codes, 0 for
 * success. Open closes the previous reader, asks the opener for a new one and passes the Japanese
 * flag to the shared support object. The reading methods need that reader and check for it,
 * several of them through GetTableInfo. GetRecords hands out a new block that the caller frees,
 * while GetRecord lends one buffer shared by the whole module, so its bytes last only until the
 * next GetRecord.
 */
#include "tsmodule/FSINTF.h"

#include "tsmodule/ConversionException.h"
#include "tsmodule/TS65Support.h"
#include "tsrecovery/ReaderSelection.h"

#include <cstdint>

namespace {

constexpr uint32_t kRecordBufferSize = 65536;
// What the file interface answers for a read it refuses itself.
constexpr uint16_t kRefused = 0xFFFF;
constexpr const char* kNotOpened = "file not opened, reader is NULL";

ITSReader* selectReader(const char* path) { return select_ts_reader(path, 0); }

FSINTF::ReaderOpener gOpener = selectReader;
void* gRecordBuffer = nullptr;

// The status is cut to its low 16 bits, so a failure such as 0x10000 would come out as 0;
// GetRecords and GetRecord answer kRefused in that case.
uint16_t result(ReaderStatus status) { return static_cast<uint16_t>(status); }

bool isJapaneseVersion(uint16_t version) { return version == 0x8600 || version == 0x8632; }

}  // namespace

namespace tsmodule {
void releaseRecordBuffer() {
    freeBlock(gRecordBuffer);
    gRecordBuffer = nullptr;
}
}  // namespace tsmodule

namespace {
// The module's static objects end when it unloads; the framework's heap is
// still there then, since the module holds it loaded.
struct RecordBufferRelease {
    ~RecordBufferRelease() { tsmodule::releaseRecordBuffer(); }
} gRecordBufferRelease;
}  // namespace

FSINTF::~FSINTF() { Close(); }

// The opener is shared by every FSINTF. Null brings back the default, and the returned previous
// opener lets a caller restore it.
FSINTF::ReaderOpener FSINTF::SetReaderOpener(ReaderOpener opener) {
    ReaderOpener previous = gOpener;
    gOpener = opener != nullptr ? opener : selectReader;
    return previous;
}

uint16_t FSINTF::Open(const MVSysFileRef& file) {
    Close();  // a second document must not leak the first one's reader
    file_ = file;
    reader_ = gOpener(file_.GrabCString());
    if (reader_ == nullptr) return kRefused;
    uint16_t version = 0;
    const ReaderStatus status = reader_->GetFormatVersion(version);
    TS65Support* support = AcquireTS65Support();
    // A version that cannot be read clears the flag, so an earlier document's setting does not
    // stay; Open still answers 0.
    support->SetJapaneseFlag(status == kReaderOK && isJapaneseVersion(version) ? 1 : 0);
    ReleaseTS65Support();
    return 0;
}

uint16_t FSINTF::Close() {
    if (reader_ == nullptr) return 0;
    ITSReader* reader = reader_;
    // Cleared before the call, so a second Close finds no reader and answers 0.
    reader_ = nullptr;
    return result(reader->Close());
}

uint16_t FSINTF::GetNumRecords(const RecordAddress& address, uint32_t& count) {
    count = 0;
    TableInfo info;
    if (const uint16_t failed = GetTableInfo(address.tid, info)) return failed;
    count = info.count;
    return 0;
}

uint16_t FSINTF::GetRecords(const RecordAddress& address, uint32_t count, void*& records) {
    records = nullptr;
    TableInfo info;
    if (const uint16_t failed = GetTableInfo(address.tid, info)) return failed;
    // Multiplied in 64 bits: 65536 records of 65536 bytes would wrap to 0 in 32 bits and get past
    // the size limit.
    const uint64_t bytes = uint64_t{count} * info.recordSize;
    if (info.recordSize == 0 || count == 0 || bytes > UINT32_MAX) return kRefused;
    // A range past the table is refused before a block is made for it.
    if (address.rix >= info.count || count > info.count - address.rix) return kRefused;
    void* block = tsmodule::allocateOrThrow(static_cast<std::size_t>(bytes), "Allocation failed on records!");
    if (const ReaderStatus status = reader_->ReadRange(address.tid, address.rix, count, block)) {
        // The caller gets the block only after a successful read, so after a failed one it is
        // freed here and records stays null.
        tsmodule::freeBlock(block);
        return result(status) != 0 ? result(status) : kRefused;
    }
    records = block;
    return 0;
}

uint16_t FSINTF::GetRecord(const RecordAddress& address, void*& record) {
    TableInfo info;
    if (const uint16_t failed = GetTableInfo(address.tid, info)) return failed;
    // With neither identifier set there is nothing to read: the answer is 0 and record keeps the
    // caller's value.
    if (address.rid == kNoRecord && address.rix == kNoRecord) return 0;
    // A record the buffer cannot hold is refused whole rather than overrun it.
    if (info.recordSize > kRecordBufferSize) return kRefused;
    if (gRecordBuffer == nullptr)
        gRecordBuffer = tsmodule::allocateOrThrow(kRecordBufferSize, "Allocation failed on record buffer!");
    const ReaderStatus status = address.rid != kNoRecord
                                    ? reader_->ReadRecordByRID(address.tid, address.rid, gRecordBuffer)
                                    : reader_->ReadRecordByRIX(address.tid, address.rix, gRecordBuffer);
    if (status != kReaderOK) return result(status) != 0 ? result(status) : kRefused;
    record = gRecordBuffer;
    return 0;
}

uint16_t FSINTF::TranslateID(RecordAddress& address) {
    AssertThat(reader_ != nullptr, kNotOpened);
    // Fills in the missing identifier from the other one; with both set, the RID decides and rix
    // is overwritten.
    if (address.rid != kNoRecord) return result(reader_->RIDToRIX(address.tid, address.rid, address.rix));
    if (address.rix != kNoRecord) return result(reader_->RIXToRID(address.tid, address.rix, address.rid));
    return 0;
}

uint16_t FSINTF::GetRootID(RecordAddress& address) {
    AssertThat(reader_ != nullptr, kNotOpened);
    return result(reader_->GetRootTable(address.tid));
}

uint16_t FSINTF::GetTableInfo(TID tid, TableInfo& info) {
    AssertThat(reader_ != nullptr, kNotOpened);
    return result(reader_->GetTableInfo(tid, info));
}

uint16_t FSINTF::IsOutOfProcess() {
    AssertThat(reader_ != nullptr, kNotOpened);
    return is_reader_out_of_process(reader_) ? 1 : 0;
}
