#pragma once

#include "tsreader/ReaderTypes.h"

#include <cstdint>

#pragma pack(push, 1)
// The address of every file-interface read: a table and a record in it by RID,
// by RIX, or neither.
struct RecordAddress {
    uint8_t reserved = 0;
    TID tid = kNoTID;
    RID rid = kNoRecord;
    RIX rix = kNoRecord;
};
#pragma pack(pop)
static_assert(sizeof(RecordAddress) == 11);
