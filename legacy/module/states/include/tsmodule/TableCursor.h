#pragma once

#include "tsmodule/ModuleMemory.h"

#include <cstdint>

class FSINTF;

// A walk over one legacy table by record index. Reads go through the file
// interface's one record buffer: a record stays valid only until the next
// read of any table. Every open cursor is counted by the module, so a test
// can tell that none was left open.
class TableCursor : public tsmodule::ModuleAllocated {
public:
    static constexpr uint32_t kNoIndex = 0xFFFFFFFF;

    TableCursor() = default;
    TableCursor(const TableCursor&) = delete;
    TableCursor& operator=(const TableCursor&) = delete;
    ~TableCursor() { Close(); }

    // 0 when the table could be described, else the reader's status.
    uint16_t Open(FSINTF* file, uint16_t tid);
    void Close();
    bool IsOpen() const { return fFile != nullptr; }

    uint16_t GetTID() const { return fTID; }
    uint32_t GetCount() const { return fCount; }
    uint32_t GetRecordSize() const { return fRecordSize; }
    // Whether every record of the table holds `bytes` bytes: reads past a
    // record's own size would answer what an earlier read left in the file
    // interface's buffer.
    bool Holds(uint32_t bytes) const { return fRecordSize >= bytes; }
    uint32_t GetIndex() const { return fIndex; }
    uint16_t GetStatus() const { return fStatus; }

    // The record at an index, or null with a status other than 0.
    const uint8_t* Read(uint32_t index);
    const uint8_t* First() { return Read(0); }
    // Null once the walk is past the last record.
    const uint8_t* Next();
    const uint8_t* ReadByRID(uint32_t rid);
    // The first `size` bytes of the record at an index into `out`, zero past
    // the record's own size; false when the record cannot be read.
    bool CopyOf(uint32_t index, uint8_t* out, uint32_t size);
    // The index of the record with a RID, kNoIndex when there is none.
    uint32_t IndexOf(uint32_t rid);

    // How many cursors are open in the module.
    static uint32_t OpenCount();

private:
    FSINTF* fFile = nullptr;
    uint16_t fTID = 0xFFFF;
    uint8_t fClass = 0;
    uint32_t fRecordSize = 0;
    uint32_t fCount = 0;
    uint32_t fIndex = 0;
    uint16_t fStatus = 0;
};
