#pragma once

#include "Result.h"

#include <cstdint>

struct FSContext;

namespace brkfs {

// The tables of a file: their directory entries, made and destroyed.
class TableDirectory {
public:
    explicit TableDirectory(FSContext& context) : context_(context) {}

    Result count(uint32_t& tables);
    Result tableClass(uint16_t tid, uint8_t& tableClass);
    // Reuses the first unused entry before appending one.
    Result make(uint8_t tableClass, uint16_t& tid);
    Result destroy(uint16_t tid);

private:
    Result firstUnused(uint16_t& tid);

    FSContext& context_;
};

}  // namespace brkfs
