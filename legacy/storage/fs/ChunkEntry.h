#pragma once

#include <cstdint>
#include <memory>

namespace brkfs {

// One chunk known to the session. The stored count and offset are what the
// file holds; the records in memory may have moved on from them.
struct ChunkEntry {
    enum State : uint8_t {
        InUse = 0x01,
        Loaded = 0x02,
        Changed = 0x04,
        Listed = 0x08,       // in the write-out list
        Discardable = 0x10,  // clean and unlocked: not counted against the budget
    };
    static constexpr uint16_t kNone = 0xFFFF;

    uint8_t pins = 0;
    uint8_t recordClass = 0;
    uint16_t storedCount = 0;
    uint32_t offset = 0;
    uint8_t state = 0;
    uint16_t locks = 0;
    std::unique_ptr<uint8_t[]> memory;  // room for the chunk's largest size, so locked records never move
    uint32_t capacity = 0;              // bytes of memory
    uint32_t charged = 0;               // bytes counted against the budget
    uint16_t count = 0;                 // records in memory
    uint16_t previous = kNone;
    uint16_t next = kNone;

    bool has(State bit) const { return (state & bit) != 0; }
};

}  // namespace brkfs
