#pragma once

#include "tsmodule/TS65State.h"

#include <cstdint>

class FSINTF;
class TS65Support;

// A state that walks one legacy table into one list element: holds the
// support and its file interface from Init on, and reads the table's records
// by index.
class TS65TableListState : public TS65State {
public:
    static constexpr uint16_t kNoTable = 0xFFFF;

    ~TS65TableListState() override;

protected:
    // Init's common part: the call order, the support and its file interface.
    void BeginInit(uint16_t tid);
    // Counts the table's records; a failed count raises the read failure.
    void CountRecords(const char* failure);
    // "Init() not called" before Init.
    void RequireInit() const;
    // The record at an index, valid until the next read; null when the read
    // yields no record. A failed read raises the read failure.
    const uint8_t* ReadRecord(uint32_t rix, const char* failure);
    // A record of any table by index, valid until the next read, with the
    // reader's status; null when the read yields no record.
    const uint8_t* ReadRecordOf(uint16_t tid, uint32_t rix, uint16_t& status);
    // A record of any table by index that must be there: a failed read or a
    // missing record raises the read failure.
    const uint8_t* RequireRecordOf(uint16_t tid, uint32_t rix, const char* failure);

    TS65Support* fSupport = nullptr;
    FSINTF* fFile = nullptr;
    uint16_t fTID = kNoTable;
    uint32_t fCount = 0;
};
