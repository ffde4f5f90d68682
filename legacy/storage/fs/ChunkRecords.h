/*
 * Opens and closes gaps among a chunk's records, keeping its count, budget charge and changed mark
 * in step through the cache. The chunk must stay locked throughout.
 */
#pragma once

#include "ChunkCache.h"

#include <cstdint>
#include <cstring>

namespace brkfs {

// Moving records inside one locked chunk.
class ChunkRecords {
public:
    ChunkRecords(ChunkCache& cache, uint16_t entry) : cache_(cache), entry_(entry) {}

    uint32_t count() const { return cache_[entry_].count; }
    uint8_t* at(uint32_t record) const { return cache_.records(entry_) + record * size(); }

    // Opens a zeroed gap of `records` at `place`.
    Result open(uint32_t place, uint32_t records) {
        // With 10 records, opening 2 at 4 moves records 4 to 9 to 6 to 11 and leaves 12. Room is
        // reserved first, since that may fail or move the memory.
        const uint32_t held = count();
        if (auto error = cache_.reserve(entry_, held + records)) return error;
        std::memmove(at(place + records), at(place), (held - place) * size());
        std::memset(at(place), 0, records * size());
        setCount(held + records);
        return FSError::None;
    }

    // Closes `records` at `place`, moving those behind down.
    void close(uint32_t place, uint32_t records) {
        // With 10 records, closing 2 at 4 moves records 6 to 9 down to 4 and leaves 8.
        const uint32_t held = count();
        std::memmove(at(place), at(place + records), (held - place - records) * size());
        setCount(held - records);
        static_cast<void>(cache_.reserve(entry_, held - records));
    }

private:
    uint32_t size() const { return cache_.recordSize(cache_[entry_].recordClass); }
    void setCount(uint32_t records) {
        cache_[entry_].count = static_cast<uint16_t>(records);
        cache_.markChanged(entry_);
    }

    ChunkCache& cache_;
    uint16_t entry_;
};

}  // namespace brkfs
