#pragma once

#include <cstdint>

// Tables and records of a legacy document as every reader names them.
using TID = uint16_t;  // table identifier
using RID = uint32_t;  // persistent record identifier, the last four bytes of a record
using RIX = uint32_t;  // record index within a table

inline constexpr TID kNoTID = 0xFFFF;
// What RIDToRIX and RIXToRID give for a record that is not there.
inline constexpr uint32_t kNoRecord = 0xFFFFFFFF;

// The description of one table. A record size of 1 marks a byte-stream table,
// whose count is in bytes.
struct TableInfo {
    uint8_t tableClass = 0;
    uint32_t recordSize = 0;
    uint32_t count = 0;
};

// The table class of the publication table, the root of every document.
inline constexpr uint8_t kPublicationClass = 24;
// With record size 0: a table whose records cannot be given in the canonical layout.
inline constexpr uint8_t kUnconvertibleClass = 53;
