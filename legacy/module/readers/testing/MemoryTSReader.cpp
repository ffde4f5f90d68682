/*
 * Answers the reader interface from tables held in memory, with scripted failures, so that code
 * above a reader can run without a document. A call on a table is counted first, then its table is
 * resolved, and only then are record failures and bounds looked at. Failures are keyed by TID and
 * RIX or by TID and RID, and different calls on one key share its budget. The tables stay as
 * constructed, so the RID index built on demand cannot go stale, and the counts sit behind a
 * shared pointer that survives Close.
 */
#include "testing/MemoryTSReader.h"

#include <cstring>

namespace recovery_testing {

uint32_t MemoryTSReader::Calls::of(Call call) const {
    const auto found = byKind.find(call);
    return found == byKind.end() ? 0 : found->second;
}

// A range read is recorded under its first RIX alone: reading records 0 to 9 counts for index 0,
// and index 5 shows nothing.
uint32_t MemoryTSReader::Calls::of(Call call, TID tid, uint32_t index) const {
    const auto found = byRecord.find({call, tid, index});
    return found == byRecord.end() ? 0 : found->second;
}

MemoryTSReader::MemoryTSReader(std::vector<Table> tables, std::string fileName)
    : tables_(std::move(tables)), fileName_(std::move(fileName)) {}

void MemoryTSReader::failTableCount(ReaderStatus status) { tableCountFailure_ = status; }
void MemoryTSReader::failRootTable(ReaderStatus status) { rootTableFailure_ = status; }
void MemoryTSReader::failTable(TID tid, ReaderStatus status) { tableFailures_[tid] = status; }
void MemoryTSReader::failRIX(TID tid, RIX rix, uint32_t times, ReaderStatus status) {
    rixFailures_[{tid, rix}] = {times, status};
}
void MemoryTSReader::failRID(TID tid, RID rid, uint32_t times, ReaderStatus status) {
    ridFailures_[{tid, rid}] = {times, status};
}
void MemoryTSReader::failRIXAfter(TID tid, RIX rix, uint32_t successes, ReaderStatus status) {
    rixFailures_[{tid, rix}] = {kAlways, status, successes};
}
void MemoryTSReader::failRIDAfter(TID tid, RID rid, uint32_t successes, ReaderStatus status) {
    ridFailures_[{tid, rid}] = {kAlways, status, successes};
}

void MemoryTSReader::count(Call call, TID tid, uint32_t index) {
    ++calls_->byKind[call];
    ++calls_->byRecord[{call, tid, index}];
}

// A scripted table failure wins over the bounds check and never runs out. `status` is written on
// every path, so a caller that gets null can return it as it stands.
const MemoryTSReader::Table* MemoryTSReader::table(TID tid, ReaderStatus& status) const {
    if (const auto failure = tableFailures_.find(tid); failure != tableFailures_.end()) {
        status = failure->second;
        return nullptr;
    }
    status = tid < tables_.size() ? kReaderOK : kReaderRefused;
    return tid < tables_.size() ? &tables_[tid] : nullptr;
}

bool MemoryTSReader::failing(std::map<FailureKey, Failure>& failures, TID tid, uint32_t index,
                             ReaderStatus& status) {
    const auto found = failures.find({tid, index});
    if (found == failures.end() || found->second.times == 0) return false;
    // Successes are spent before failures: with 2 successes and kAlways, the first two calls pass
    // and the third and later ones fail.
    if (found->second.successes > 0) {
        --found->second.successes;
        return false;
    }
    // kAlways is not counted down. A finite count is: with 2, two calls fail and the entry then
    // stays at 0, which the first check reads as no failure.
    if (found->second.times != kAlways) --found->second.times;
    status = found->second.status;
    return true;
}

RID MemoryTSReader::ridOf(const Table& table, RIX rix) const {
    RID rid = kNoRecord;
    const auto& record = table.records[rix];
    // A shorter record has no room for a RID and keeps kNoRecord; without the test the subtraction
    // would wrap.
    if (record.size() >= 4) std::memcpy(&rid, record.data() + record.size() - 4, 4);
    return rid;
}

const std::unordered_map<RID, RIX>& MemoryTSReader::ridIndex(TID tid) {
    const auto [entry, added] = ridIndexes_.try_emplace(tid);
    if (added) {
        // Nothing checks the TID here, so the caller must have resolved the table first.
        const Table& table = tables_[tid];
        // try_emplace keeps the lowest RIX of a RID that several records share.
        for (RIX at = 0; at < table.records.size(); ++at) entry->second.try_emplace(ridOf(table, at), at);
    }
    return entry->second;
}

ReaderStatus MemoryTSReader::GetRootTable(TID& root) {
    count(Call::RootTable);
    if (rootTableFailure_) return *rootTableFailure_;
    root = tables_.empty() ? kNoTID : 0;
    return kReaderOK;
}

ReaderStatus MemoryTSReader::GetTableCount(uint32_t& count) {
    this->count(Call::TableCount);
    if (tableCountFailure_) return *tableCountFailure_;
    count = static_cast<uint32_t>(tables_.size());
    return kReaderOK;
}

ReaderStatus MemoryTSReader::GetTableInfo(TID tid, TableInfo& info) {
    count(Call::TableInfo, tid);
    ReaderStatus status = kReaderOK;
    const Table* found = table(tid, status);
    if (!found) return status;
    // Only this answer uses claimedCount, while reads go by the real records: three records that
    // claim 10 are reported as 10, yet reading RIX 3 gives 0x5023.
    info = {found->tableClass, found->recordSize,
            found->claimedCount.value_or(static_cast<uint32_t>(found->records.size()))};
    return kReaderOK;
}

ReaderStatus MemoryTSReader::RIDToRIX(TID tid, RID rid, RIX& rix) {
    count(Call::RIDToRIX, tid, rid);
    ReaderStatus status = kReaderOK;
    const Table* found = table(tid, status);
    if (!found || failing(ridFailures_, tid, rid, status)) return status;
    const auto& index = ridIndex(tid);
    if (const auto at = index.find(rid); at != index.end()) {
        rix = at->second;
        return kReaderOK;
    }
    rix = kNoRecord;
    return 0x5024;
}

ReaderStatus MemoryTSReader::RIXToRID(TID tid, RIX rix, RID& rid) {
    count(Call::RIXToRID, tid, rix);
    ReaderStatus status = kReaderOK;
    const Table* found = table(tid, status);
    if (!found || failing(rixFailures_, tid, rix, status)) return status;
    if (rix >= found->records.size()) return 0x5023;
    rid = ridOf(*found, rix);
    return kReaderOK;
}

ReaderStatus MemoryTSReader::ReadRecordByRID(TID tid, RID rid, void* buffer) {
    count(Call::ReadByRID, tid, rid);
    ReaderStatus status = kReaderOK;
    const Table* found = table(tid, status);
    if (!found || failing(ridFailures_, tid, rid, status)) return status;
    // The first match wins, so a shared RID reads the same record that RIDToRIX names through the
    // index.
    for (RIX at = 0; at < found->records.size(); ++at) {
        if (ridOf(*found, at) != rid) continue;
        std::memcpy(buffer, found->records[at].data(), found->recordSize);
        return kReaderOK;
    }
    return 0x5024;
}

ReaderStatus MemoryTSReader::ReadRecordByRIX(TID tid, RIX rix, void* buffer) {
    count(Call::ReadByRIX, tid, rix);
    ReaderStatus status = kReaderOK;
    const Table* found = table(tid, status);
    if (!found || failing(rixFailures_, tid, rix, status)) return status;
    if (rix >= found->records.size()) return 0x5023;
    // The copy takes the table's recordSize, not the vector's length, so each record must hold at
    // least that many bytes.
    std::memcpy(buffer, found->records[rix].data(), found->recordSize);
    return kReaderOK;
}

// Fails as a whole when any record of the range fails, before anything is copied.
ReaderStatus MemoryTSReader::ReadRange(TID tid, RIX first, uint32_t count, void* buffer) {
    this->count(Call::ReadRange, tid, first);
    ReaderStatus status = kReaderOK;
    const Table* found = table(tid, status);
    if (!found) return status;
    // The sum is taken in 64 bits, because 0xFFFFFFFF plus 2 would wrap to 1 in 32 bits and pass
    // the check.
    if (count == 0 || uint64_t{first} + count > found->records.size()) return 0x5023;
    // Records ahead of the failing one have already spent one of any successes they had left,
    // although nothing is copied.
    for (RIX rix = first; rix < first + count; ++rix)
        if (failing(rixFailures_, tid, rix, status)) return status;
    auto* out = static_cast<uint8_t*>(buffer);
    for (RIX rix = first; rix < first + count; ++rix, out += found->recordSize)
        std::memcpy(out, found->records[rix].data(), found->recordSize);
    return kReaderOK;
}

ReaderStatus MemoryTSReader::GetFormatVersion(uint16_t& version) {
    version = 0x8632;
    return kReaderOK;
}

ReaderStatus MemoryTSReader::Close() {
    count(Call::Close);
    // The reader must have been made with new, and no member may be used after this, which is why
    // the call is counted first.
    delete this;
    return kReaderOK;
}

IStorage* MemoryTSReader::GetObjectPool() { return nullptr; }

const std::string& MemoryTSReader::GetFileName() { return fileName_; }

}  // namespace recovery_testing
