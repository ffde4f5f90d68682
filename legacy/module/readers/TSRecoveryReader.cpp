/*
 * Wraps an inner reader and answers from a record store first, so that patched, appended and
 * synthetic data appear as part of the document. Table info and RID translations are cached on
 * first use, and failed lookups and single-record reads are marked so that later calls are refused
 * without asking the inner reader again. Changes never go to the inner reader: they become patches
 * in the store, which the read methods lay over its records. Writers go through tableTaking, which
 * loads the table's info and checks the record size before anything is stored.
 */
#include "tsrecovery/TSRecoveryReader.h"

#include "tsrecovery/ReaderSelection.h"
#include "tsrecovery/TableClassTraits.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// The lowest TID a synthetic table may take above the document's own; higher
// ones only once the document's tables already reach that far.
constexpr uint32_t kHighTIDs = 0x7FFF;

// The caller must make sure the record has at least four bytes. memcpy is used because the RID may
// lie at an unaligned address.
RID lastFourBytes(const void* record, uint32_t recordSize) {
    RID rid = 0;
    std::memcpy(&rid, static_cast<const uint8_t*>(record) + recordSize - 4, 4);
    return rid;
}

// The RID a record of the table carries in its last four bytes, if it keeps one.
std::optional<RID> ridKept(const TableInfo& info, const void* record, uint32_t recordSize) {
    if (!table_class_traits(info.tableClass).endsWithRID || info.recordSize < 4) return std::nullopt;
    return lastFourBytes(record, recordSize);
}

RecordBytes copyOf(const void* data, uint32_t bytes) {
    const auto* from = static_cast<const uint8_t*>(data);
    return RecordBytes(from, from + bytes);
}

}  // namespace

TSRecoveryReader::TSRecoveryReader(TSReaderHolder inner)
    : inner_(std::move(inner)), outOfProcess_(is_reader_out_of_process(inner_.get())) {
    uint32_t count = 0;
    // TIDs count up from 0, so the inner table count is the first TID free for a synthetic table.
    if (inner_ && inner_->GetTableCount(count) == kReaderOK) nextFreeTID_ = count;
}

// Runs the read at most twice, the second time only if the first failed and retries() allows it.
// The second status is final, so the callable must be repeatable with the same buffer.
template <typename Read>
ReaderStatus TSRecoveryReader::readWithRetry(Read read) {
    const ReaderStatus status = read();
    if (status == kReaderOK || !retries()) return status;
    return read();
}

ReaderStatus TSRecoveryReader::GetRootTable(TID& root) { return inner_->GetRootTable(root); }

ReaderStatus TSRecoveryReader::GetTableCount(uint32_t& count) {
    uint32_t inner = 0;
    const ReaderStatus status = inner_->GetTableCount(inner);
    if (status == kReaderOK) count = inner + static_cast<uint32_t>(synthetic_.size());
    return status;
}

// The first failure returns the inner reader's status and marks the table; later calls get
// kReaderRefused. Once stored, the info comes from the store, which is how changed counts become
// visible to callers.
ReaderStatus TSRecoveryReader::GetTableInfo(TID tid, TableInfo& info) {
    if (tid == kNoTID || store_.isTableBad(tid)) return kReaderRefused;
    if (const TableInfo* known = store_.info(tid)) {
        info = *known;
        return kReaderOK;
    }
    TableInfo read;
    const ReaderStatus status = inner_->GetTableInfo(tid, read);
    if (status != kReaderOK) {
        store_.markTableBad(tid);
        return status;
    }
    store_.storeInfo(tid, read);
    info = read;
    return kReaderOK;
}

ReaderStatus TSRecoveryReader::RIDToRIX(TID tid, RID rid, RIX& rix) {
    if (tid == kNoTID || rid == kNoRecord || store_.isTableBad(tid) || store_.isRIDBad(tid, rid))
        return kReaderRefused;
    if (store_.rixOf(tid, rid, rix)) return kReaderOK;
    rix = kNoRecord;
    RIX found = kNoRecord;
    // An OK status with kNoRecord still counts as a failed translation; pairing it would make
    // later lookups succeed with an unusable RIX.
    if (inner_->RIDToRIX(tid, rid, found) == kReaderOK && found != kNoRecord) {
        store_.addPair(tid, rid, found);
        rix = found;
        return kReaderOK;
    }
    store_.markRIDBad(tid, rid);
    return kReaderRefused;
}

ReaderStatus TSRecoveryReader::RIXToRID(TID tid, RIX rix, RID& rid) {
    if (tid == kNoTID || rix == kNoRecord || store_.isTableBad(tid) || store_.isRIXBad(tid, rix) ||
        store_.isRIXWithoutRID(tid, rix))
        return kReaderRefused;
    if (store_.ridOf(tid, rix, rid)) return kReaderOK;
    rid = kNoRecord;
    RID found = kNoRecord;
    if (inner_->RIXToRID(tid, rix, found) == kReaderOK && found != kNoRecord) {
        store_.addPair(tid, found, rix);
        rid = found;
        return kReaderOK;
    }
    // Records of a table without RIDs (a text, say) have none and are still read.
    store_.markRIXWithoutRID(tid, rix);
    return kReaderRefused;
}

ReaderStatus TSRecoveryReader::ReadRecordByRID(TID tid, RID rid, void* buffer) {
    if (tid == kNoTID || rid == kNoRecord || store_.isTableBad(tid) || store_.isRIDBad(tid, rid))
        return kReaderRefused;
    RIX rix = kNoRecord;
    // A RID that cannot be translated is marked for later calls; this read
    // still asks the inner reader.
    static_cast<void>(RIDToRIX(tid, rid, rix));
    // A patch takes precedence over the inner record, and it is filed by RIX, which is why the RID
    // is translated first.
    if (rix != kNoRecord && store_.copyPatched(tid, rix, static_cast<uint8_t*>(buffer))) return kReaderOK;
    const ReaderStatus status = readWithRetry([&] { return inner_->ReadRecordByRID(tid, rid, buffer); });
    if (status != kReaderOK) store_.markRIDBad(tid, rid);
    return status;
}

ReaderStatus TSRecoveryReader::ReadRecordByRIX(TID tid, RIX rix, void* buffer) {
    if (tid == kNoTID || rix == kNoRecord || store_.isTableBad(tid) || store_.isRIXBad(tid, rix))
        return kReaderRefused;
    if (store_.copyPatched(tid, rix, static_cast<uint8_t*>(buffer))) return kReaderOK;
    const ReaderStatus status = readWithRetry([&] { return inner_->ReadRecordByRIX(tid, rix, buffer); });
    if (status != kReaderOK) store_.markRIXBad(tid, rix);
    return status;
}

// Stitches the range together from patches and the gaps between them. For first 10 and count 6
// with RIX 12..13 patched, the inner reader supplies 10..11, the store 12..13 and the inner reader
// 14..15. On failure the buffer may already be partly filled.
ReaderStatus TSRecoveryReader::ReadRange(TID tid, RIX first, uint32_t count, void* buffer) {
    if (tid == kNoTID || first == kNoRecord || store_.isTableBad(tid) || store_.isRIXBad(tid, first))
        return kReaderRefused;
    // Computed in 64 bits because first + count can pass the RIX range. A count of 0 is kept away
    // from end - 1 below: with first 0 that would wrap and select every patch of the table.
    const uint64_t end = uint64_t{first} + count;  // one past the last RIX
    const auto patched =
        count == 0
            ? tsmodule::ModuleVector<std::pair<RIX, RIX>>{}
            : store_.patchedWithin(tid, first, static_cast<RIX>(std::min<uint64_t>(end - 1, kNoRecord)));
    if (patched.empty()) return inner_->ReadRange(tid, first, count, buffer);

    TableInfo info;
    // The record size is needed to move the output pointer past each piece.
    if (const ReaderStatus status = GetTableInfo(tid, info)) return status;
    auto* out = static_cast<uint8_t*>(buffer);
    uint64_t at = first;
    auto next = patched.begin();
    while (at < end) {
        if (next != patched.end() && next->first == at) {
            // Each span was clipped from a single patch, so one copy covers it whole.
            if (!store_.copyPatched(tid, next->first, next->second, out)) return kReaderRefused;
            const uint64_t records = uint64_t{next->second} - next->first + 1;
            out += records * info.recordSize;
            at += records;
            ++next;
            continue;
        }
        const uint64_t upTo = next != patched.end() ? next->first : end;
        const auto records = static_cast<uint32_t>(upTo - at);
        const auto from = static_cast<RIX>(at);
        if (const ReaderStatus status =
                readWithRetry([&] { return inner_->ReadRange(tid, from, records, out); }))
            return status;
        out += uint64_t{records} * info.recordSize;
        at = upTo;
    }
    return kReaderOK;
}

ReaderStatus TSRecoveryReader::GetFormatVersion(uint16_t& version) {
    return inner_->GetFormatVersion(version);
}

ReaderStatus TSRecoveryReader::Close() {
    // The object must have been created with new, and nobody may touch it after this call.
    delete this;
    return kReaderOK;
}

IStorage* TSRecoveryReader::GetObjectPool() { return inner_->GetObjectPool(); }

const std::string& TSRecoveryReader::GetFileName() { return inner_->GetFileName(); }

// Only reports the TID and does not reserve it; repeated calls give the same one until
// AddSyntheticTable succeeds.
ReaderStatus TSRecoveryReader::NextFreeTID(TID& tid) {
    if (nextFreeTID_ >= kNoTID) {
        tid = kNoTID;
        return kReaderRefused;
    }
    tid = static_cast<TID>(nextFreeTID_);
    return kReaderOK;
}

ReaderStatus TSRecoveryReader::AddSyntheticTable(uint8_t tableClass, TID tid) {
    if (!isKnownTableClass(tableClass) || tid == kNoTID) return kReaderRefused;
    // From 0x7FFF upwards a TID must not lie beyond the next free one: with nextFreeTID_ at
    // 0x8001, TID 0x8001 is accepted and 0x8002 refused.
    if (tid >= kHighTIDs && !(nextFreeTID_ >= kHighTIDs && nextFreeTID_ >= tid)) return kReaderRefused;
    // Room for the TID first: a table stored but not counted would be lost.
    synthetic_.reserve(synthetic_.size() + 1);
    // An earlier failed lookup may have marked this TID bad, and GetTableInfo would then refuse
    // the new table.
    store_.clearMarks(tid);
    if (!store_.storeInfo(tid, {tableClass, table_class_traits(tableClass).defaultRecordSize, 0}))
        return kReaderRefused;
    synthetic_.push_back(tid);
    // Advances by at least one and always past the TID just used: from 12, adding TID 12 gives 13
    // and adding TID 20 gives 21.
    nextFreeTID_ = std::max(nextFreeTID_ + 1, uint32_t{tid} + 1);
    return kReaderOK;
}

// GetTableInfo puts the info into the store if it is not there yet. The result points at the
// store's live entry, so setCount changes what it shows; callers copy the count first.
const TableInfo* TSRecoveryReader::tableTaking(TID tid, uint32_t recordSize) {
    TableInfo info;
    if (GetTableInfo(tid, info) != kReaderOK || info.recordSize != recordSize || recordSize == 0)
        return nullptr;
    return store_.info(tid);
}

ReaderStatus TSRecoveryReader::AppendRecord(TID tid, uint32_t recordSize, const void* record) {
    const TableInfo* info = tableTaking(tid, recordSize);
    // The count must stay below kNoRecord, which is reserved as "no record". A patch can already
    // sit at the RIX equal to the count when the table was cut after that record was patched.
    if (!info || info->count == kNoRecord - 1 || store_.isPatched(tid, info->count, info->count))
        return kReaderRefused;
    const RIX rix = info->count;
    store_.addPatch(tid, rix, rix, copyOf(record, recordSize), ridKept(*info, record, recordSize));
    // The count grows only after the patch is stored, so a throw in addPatch leaves the table at
    // its old length.
    store_.setCount(tid, rix + 1);
    return kReaderOK;
}

ReaderStatus TSRecoveryReader::AppendRecords(TID tid, uint32_t records, uint32_t bytes, const void* data) {
    if (records == 0 || bytes % records != 0) return kReaderRefused;
    const TableInfo* info = tableTaking(tid, bytes / records);
    if (!info || uint64_t{info->count} + records >= kNoRecord) return kReaderRefused;
    // All records share one patch: 36 bytes in 3 records need a record size of 12 and, with a
    // count of 10, take RIX 10..12 and raise the count to 13.
    const RIX first = info->count;
    const RIX last = first + records - 1;
    if (store_.isPatched(tid, first, last)) return kReaderRefused;
    store_.addPatch(tid, first, last, copyOf(data, bytes));
    store_.setCount(tid, last + 1);
    return kReaderOK;
}

// A record that already has a patch, whether replaced or appended, is refused, which keeps patches
// from overlapping.
ReaderStatus TSRecoveryReader::ReplaceRecord(TID tid, RIX rix, uint32_t recordSize, const void* record) {
    const TableInfo* info = tableTaking(tid, recordSize);
    if (!info || rix >= info->count || store_.isPatched(tid, rix, rix)) return kReaderRefused;
    store_.addPatch(tid, rix, rix, copyOf(record, recordSize), ridKept(*info, record, recordSize));
    return kReaderOK;
}

// Finds only tables whose info has already been stored and whose class is indexed.
ReaderStatus TSRecoveryReader::FindTableOfClass(uint8_t tableClass, TID& tid) {
    if (store_.firstTableOfClass(tableClass, tid)) return kReaderOK;
    tid = kNoTID;
    return kReaderRefused;
}
