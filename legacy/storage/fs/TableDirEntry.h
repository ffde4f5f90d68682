#pragma once

#include "IndexRecord.h"

#include <cstddef>
#include <cstdint>

namespace brkfs {

#pragma pack(push, 1)

// A record of class 0; the TID of a table is the RIX of its entry.
struct TableDirEntry {
    enum Flags : uint8_t {
        InUse = 0x01,
        RootIsIndex = 0x02,
    };

    IndexRecord root;
    uint8_t flags = 0;
    uint8_t tableClass = 0;
    uint32_t checkedOut = 0;  // run time: head of the checked-out handles
};

#pragma pack(pop)

static_assert(sizeof(TableDirEntry) == 16);
static_assert(offsetof(TableDirEntry, flags) == 10);
static_assert(offsetof(TableDirEntry, tableClass) == 11);
static_assert(offsetof(TableDirEntry, checkedOut) == 12);

}  // namespace brkfs
