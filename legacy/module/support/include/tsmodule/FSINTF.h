#pragma once

#include "marvosa/MVFileRef.h"
#include "tsmodule/ModuleMemory.h"
#include "tsmodule/RecordAddress.h"

#include <cstdint>

class ITSReader;

// The module's view of the opened legacy document: a thin facade over the
// reader the selection opens. Every operation answers 0 on success, else the
// reader's status cut to 16 bits.
class FSINTF : public tsmodule::ModuleAllocated {
public:
    // Opens a reader for a path, or answers null.
    using ReaderOpener = ITSReader* (*)(const char* path);

    FSINTF() = default;
    FSINTF(const FSINTF&) = delete;
    FSINTF& operator=(const FSINTF&) = delete;
    ~FSINTF();

    // 0xFFFF when no reader could be opened for the file.
    uint16_t Open(const MVSysFileRef& file);
    uint16_t Close();
    uint16_t GetNumRecords(const RecordAddress& address, uint32_t& count);
    // The caller frees the records with tsmodule::freeBlock; null on failure.
    uint16_t GetRecords(const RecordAddress& address, uint32_t count, void*& records);
    // The record stays valid until the next GetRecord.
    uint16_t GetRecord(const RecordAddress& address, void*& record);
    uint16_t TranslateID(RecordAddress& address);
    uint16_t GetRootID(RecordAddress& address);
    uint16_t GetTableInfo(TID tid, TableInfo& info);
    uint16_t IsOutOfProcess();
    // The document opened, or an empty reference; composite-font files lie
    // beside it.
    const MVSysFileRef& GetFile() const { return file_; }

    // Tests read documents through readers of their own, and later damage
    // scans run without a server; null restores the reader selection.
    static ReaderOpener SetReaderOpener(ReaderOpener opener);

private:
    MVSysFileRef file_;
    ITSReader* reader_ = nullptr;
};

namespace tsmodule {
// Frees the buffer GetRecord reads into; the module calls it when it unloads.
void releaseRecordBuffer();
}  // namespace tsmodule
