#pragma once

#include "RIDIndex.h"
#include "TableHandleCache.h"
#include "tsreader/ITSReader.h"

#include <brkfs/FSApi.h>

#include <cstdint>
#include <string>

struct TSAppIDHolder;

// A reader over the storage library: the document is opened on a working copy
// that goes when the reader goes, and records are copied straight from the
// library's chunk cache into the caller's buffer.
class CBrkfsBasedTSReader : public ITSReader {
public:
    CBrkfsBasedTSReader() = default;
    CBrkfsBasedTSReader(const CBrkfsBasedTSReader&) = delete;
    CBrkfsBasedTSReader& operator=(const CBrkfsBasedTSReader&) = delete;
    ~CBrkfsBasedTSReader() override;

    // Opens the document with the block the holder shares, trying the saved
    // and then the committed version of a file that was not closed cleanly.
    // Called once, by the creator; a failed open leaves the reader to be deleted.
    ReaderStatus Open(const std::string& path, TSAppIDHolder* holder, uint16_t mode);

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

    const TableHandleCache& tableCache() const { return tables_; }

private:
    ReaderStatus openFile(const std::string& path, uint16_t mode, uint16_t& rootTID);
    FSTable* GetTable(TID tid);
    // The record at `rix` as stored. Reads by RID come here, not through the
    // virtual read by RIX, which a converting reader above this one overrides:
    // its record would be converted twice.
    ReaderStatus readStored(FSTable* table, RIX rix, void* buffer);
    TableHandleCache tables_;
    RIDIndex rids_;
    FSContext* file_ = nullptr;
    TSAppIDHolder* appID_ = nullptr;
    std::string path_;
};
