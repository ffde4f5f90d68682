#pragma once

#include <cstddef>
#include <cstdint>

struct FSContext;

namespace brkfs {

// A checked-out table, as callers hold it: they read its class, record size
// and count from it. Records are reached in place: the addresses point into
// the locked chunk's memory.
struct TableHandle {
    enum Flags : uint16_t {
        Locked = 0x0001,
        RecordsChanged = 0x0002,  // under the current lock
        Writable = 0x0004,
        EndsWithRID = 0x0008,
        OneChunk = 0x0010,
        TableChanged = 0x0040,
    };
    static constexpr uint16_t kCheckWord = 0x99FF;
    static constexpr uint32_t kNothingLocked = 0xFFFFFFFF;

    TableHandle* next = nullptr;  // kept 0: the context lists its handles itself
    uint16_t lastError = 0;
    uint16_t check = kCheckWord;
    uint16_t flags = 0;
    FSContext* context = nullptr;
    uint16_t tid = 0;
    uint8_t tableClass = 0;
    uint8_t* first = nullptr;
    uint8_t* cursor = nullptr;
    uint8_t* end = nullptr;
    uint32_t firstRIX = kNothingLocked;
    uint16_t lockedChunk = 0xFFFF;
    uint16_t rootChunk = 0xFFFF;
    uint32_t count = 0;
    uint16_t recordSize = 0;
    uint32_t mode = 0;

    bool has(Flags bit) const { return (flags & bit) != 0; }
};

// Callers tell a handle from a file context by the check word behind the last error.
static_assert(offsetof(TableHandle, lastError) == 4);
static_assert(offsetof(TableHandle, check) == 6);
static_assert(offsetof(TableHandle, tableClass) == 18);
static_assert(offsetof(TableHandle, count) == 40);
static_assert(offsetof(TableHandle, recordSize) == 44);

}  // namespace brkfs
