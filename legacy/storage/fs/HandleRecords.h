#pragma once

#include "Result.h"

#include <cstdint>

namespace brkfs {

struct TableHandle;

// Moving records between a table and the caller's memory through a handle,
// one locked chunk at a time, and adding records at a RIX.
class HandleRecords {
public:
    static constexpr uint32_t kAtEnd = 0xFFFFFFFE;

    // Copies `count` records from `first` on into `out`.
    static Result read(TableHandle& handle, uint32_t first, uint32_t count, uint8_t* out);
    // Stores records, leaving the last `keepTail` bytes of each as they are.
    static Result write(TableHandle& handle, uint32_t first, uint32_t count, const uint8_t* in,
                        uint32_t keepTail = 0);
    // Inserts zeroed records; a RID class numbers them when `freshRIDs`.
    static Result add(TableHandle& handle, uint32_t& rix, uint32_t count, bool onePiece, bool freshRIDs);
    static Result removeAdded(TableHandle& handle, uint32_t rix, uint32_t count);
};

}  // namespace brkfs
