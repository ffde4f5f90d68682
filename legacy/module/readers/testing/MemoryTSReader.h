#pragma once

#include "tsreader/ITSReader.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace recovery_testing {

// A reader of a document held in memory, for the tests of what reads through
// a reader: tables are given as class, record size and records; failures are
// scripted per table, RID and RIX; every call is counted. The counts outlive
// the reader, which its holder closes.
class MemoryTSReader : public ITSReader {
public:
    enum class Call {
        RootTable,
        TableCount,
        TableInfo,
        RIDToRIX,
        RIXToRID,
        ReadByRID,
        ReadByRIX,
        ReadRange,
        Close
    };

    struct Table {
        uint8_t tableClass = 0;
        uint32_t recordSize = 0;
        std::vector<std::vector<uint8_t>> records;
        // A count other than the number of records, as a damaged document answers.
        std::optional<uint32_t> claimedCount;
    };

    // Calls by kind, and by kind, TID and RID or RIX.
    struct Calls {
        std::map<Call, uint32_t> byKind;
        std::map<std::tuple<Call, TID, uint32_t>, uint32_t> byRecord;
        uint32_t of(Call call) const;
        uint32_t of(Call call, TID tid, uint32_t index) const;
    };

    static constexpr uint32_t kAlways = 0xFFFFFFFF;

    explicit MemoryTSReader(std::vector<Table> tables, std::string fileName = "memory.tsd");

    // Failures answered with `status`, for the next `times` calls.
    void failTableCount(ReaderStatus status = 0x5022);
    void failRootTable(ReaderStatus status = 0x5022);
    void failTable(TID tid, ReaderStatus status = 0x5022);
    void failRIX(TID tid, RIX rix, uint32_t times = kAlways, ReaderStatus status = 0x5047);
    void failRID(TID tid, RID rid, uint32_t times = kAlways, ReaderStatus status = 0x5024);
    // Failures from the call after the record's first `successes` calls on:
    // a record the reader loses partway through an import, after the walk
    // has already read it once.
    void failRIXAfter(TID tid, RIX rix, uint32_t successes, ReaderStatus status = 0x5047);
    void failRIDAfter(TID tid, RID rid, uint32_t successes, ReaderStatus status = 0x5024);

    std::shared_ptr<const Calls> calls() const { return calls_; }

    ReaderStatus GetRootTable(TID& root) override;
    ReaderStatus GetTableCount(uint32_t& count) override;
    ReaderStatus GetTableInfo(TID tid, TableInfo& info) override;
    ReaderStatus RIDToRIX(TID tid, RID rid, RIX& rix) override;
    ReaderStatus RIXToRID(TID tid, RIX rix, RID& rid) override;
    ReaderStatus ReadRecordByRID(TID tid, RID rid, void* buffer) override;
    ReaderStatus ReadRecordByRIX(TID tid, RIX rix, void* buffer) override;
    ReaderStatus ReadRange(TID tid, RIX first, uint32_t count, void* buffer) override;
    ReaderStatus GetFormatVersion(uint16_t& version) override;
    ReaderStatus Close() override;
    IStorage* GetObjectPool() override;
    const std::string& GetFileName() override;

private:
    struct Failure {
        uint32_t times;
        ReaderStatus status;
        uint32_t successes = 0;  // calls answered before the failures begin
    };
    using FailureKey = std::pair<TID, uint32_t>;

    void count(Call call, TID tid = 0, uint32_t index = 0);
    // The table, or null when it is unknown or fails.
    const Table* table(TID tid, ReaderStatus& status) const;
    // The scripted failure of the record, taking one of its times.
    bool failing(std::map<FailureKey, Failure>& failures, TID tid, uint32_t index, ReaderStatus& status);
    RID ridOf(const Table& table, RIX rix) const;
    // The first RIX of each RID in the table, built at its first translation:
    // a scan per translation made the validation pass quadratic in table size.
    const std::unordered_map<RID, RIX>& ridIndex(TID tid);

    std::vector<Table> tables_;
    std::map<TID, std::unordered_map<RID, RIX>> ridIndexes_;
    std::string fileName_;
    std::optional<ReaderStatus> tableCountFailure_;
    std::optional<ReaderStatus> rootTableFailure_;
    std::map<TID, ReaderStatus> tableFailures_;
    std::map<FailureKey, Failure> rixFailures_, ridFailures_;
    std::shared_ptr<Calls> calls_ = std::make_shared<Calls>();
};

}  // namespace recovery_testing
