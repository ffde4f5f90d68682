#pragma once

#include "tsmodule/ModuleContainers.h"

#include <cstdint>

namespace tsmodule {

// Positions of entries by a 64-bit key, in one open-addressed block of the
// module's memory: a node per entry from the framework's heap would cost more
// than the lookups it saves.
class EntryIndex {
public:
    static constexpr uint32_t kAbsent = 0xFFFFFFFF;

    uint32_t find(uint64_t key) const;
    // The key must not be there yet. Raises FailedAllocation, changing
    // nothing, when the index cannot grow.
    void insert(uint64_t key, uint32_t position);
    void erase(uint64_t key);
    void clear() { slots_ = {}, used_ = 0; }

private:
    // The key in two halves, so a slot takes 12 bytes rather than 16:
    // a large index is read from memory rather than cache.
    struct Slot {
        uint32_t keyLow, keyHigh;
        uint32_t position;  // kAbsent marks a free slot
        uint64_t key() const { return uint64_t{keyHigh} << 32 | keyLow; }
    };
    static constexpr uint32_t kRunBits = 3;
    static constexpr uint32_t kRunLength = 1u << kRunBits;
    static uint32_t hash(uint64_t key);
    void place(ModuleVector<Slot>& slots, uint64_t key, uint32_t position) const;

    ModuleVector<Slot> slots_;
    uint32_t used_ = 0;
};

}  // namespace tsmodule
