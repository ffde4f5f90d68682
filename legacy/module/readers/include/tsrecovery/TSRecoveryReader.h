#pragma once

#include "tsmodule/ModuleContainers.h"
#include "tsmodule/ModuleMemory.h"
#include "tsreader/ITSReader.h"
#include "tsrecovery/TSReaderHolder.h"
#include "tsrecovery/TSRecordStore.h"

#include <cstdint>

// The reader the rest of the module reads through. It serves the document of
// the reader it wraps, less what failed and plus what the validation pass
// repaired or added; once the pass is over it reads a failed record a second
// time when the document is read out of process, where a new server may
// succeed where a crashed one did not. It lives in module memory; a read or
// repair that fails for want of it raises FailedAllocation and leaves what the
// reader knew as it was. The file name stays the inner reader's.
class TSRecoveryReader : public ITSReader, public tsmodule::ModuleAllocated {
public:
    explicit TSRecoveryReader(TSReaderHolder inner);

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

    // What validators add and repair; each returns kReaderOK or kReaderRefused.
    ReaderStatus NextFreeTID(TID& tid);
    // An empty table of a class 4 to 53 under a TID that has no information yet.
    ReaderStatus AddSyntheticTable(uint8_t tableClass, TID tid);
    // Records of the table's own size, added at its end. A call that fails
    // leaves the table as it was.
    ReaderStatus AppendRecord(TID tid, uint32_t recordSize, const void* record);
    ReaderStatus AppendRecords(TID tid, uint32_t records, uint32_t bytes, const void* data);
    // Serves `record` in place of the stored record at a RIX the table reports;
    // a record that was patched already keeps its first patch.
    ReaderStatus ReplaceRecord(TID tid, RIX rix, uint32_t recordSize, const void* record);
    ReaderStatus FindTableOfClass(uint8_t tableClass, TID& tid);

    // For the validation pass: a table ends before `count`.
    void cutTable(TID tid, uint32_t count) { store_.cut(tid, count); }
    void setReady() { ready_ = true; }
    bool ready() const { return ready_; }

    ITSReader* inner() const { return inner_.get(); }
    const TSRecordStore& store() const { return store_; }
    const tsmodule::ModuleVector<TID>& syntheticTables() const { return synthetic_; }

private:
    ~TSRecoveryReader() override = default;

    bool retries() const { return outOfProcess_ && ready_; }
    // The inner read, once more when it fails and retries() holds.
    template <typename Read>
    ReaderStatus readWithRetry(Read read);
    // The table's information for an added or replaced record of `bytes`
    // bytes per record; null when the table is unknown or of another size.
    const TableInfo* tableTaking(TID tid, uint32_t recordSize);

    TSReaderHolder inner_;
    TSRecordStore store_;
    tsmodule::ModuleVector<TID> synthetic_;
    bool ready_ = false;
    bool outOfProcess_ = false;
    uint32_t nextFreeTID_ = 0;
};
