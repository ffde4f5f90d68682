#pragma once

#include "tsreader/ReaderStatus.h"
#include "tsreader/ReaderTypes.h"

#include <cstdint>
#include <string>

struct IStorage;

// One opened legacy document, read table by table and record by record. The
// slot order of the operations is shared by every module that holds a reader,
// so it never changes. A reader is ended only by Close, which deletes it.
class ITSReader {
public:
    virtual ReaderStatus GetRootTable(TID& root) = 0;
    virtual ReaderStatus GetTableCount(uint32_t& count) = 0;
    // Leaves `info` as it was when the table is unknown.
    virtual ReaderStatus GetTableInfo(TID tid, TableInfo& info) = 0;
    virtual ReaderStatus RIDToRIX(TID tid, RID rid, RIX& rix) = 0;
    virtual ReaderStatus RIXToRID(TID tid, RIX rix, RID& rid) = 0;
    // The buffer holds one record of the size GetTableInfo reports.
    virtual ReaderStatus ReadRecordByRID(TID tid, RID rid, void* buffer) = 0;
    virtual ReaderStatus ReadRecordByRIX(TID tid, RIX rix, void* buffer) = 0;
    // `count` records, or bytes of a byte-stream table.
    virtual ReaderStatus ReadRange(TID tid, RIX first, uint32_t count, void* buffer) = 0;
    // The normalised version word of the document's layout: 0x0600, 0x8600, 0x0632 or 0x8632.
    virtual ReaderStatus GetFormatVersion(uint16_t& version) = 0;
    virtual ReaderStatus Close() = 0;
    // The document's "ObjectPool" storage, kept and released by the reader; null when there is none.
    virtual IStorage* GetObjectPool() = 0;
    virtual const std::string& GetFileName() = 0;

protected:
    virtual ~ITSReader() = default;
};
