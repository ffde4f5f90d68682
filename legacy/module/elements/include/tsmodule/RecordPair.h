#pragma once

#include "tsmodule/RecordCopy.h"

#include <cstdint>
#include <utility>

namespace tsmodule {

// An element's own record and the record of its style, either of which may be
// missing; the element answers from its own record when it has one.
struct RecordPair {
    OwnedBytes primary;
    OwnedBytes secondary;

    const uint8_t* get() const { return primary ? primary.get() : secondary.get(); }
};

// Copies of `size` bytes of each record that is there.
inline RecordPair CopyPair(const uint8_t* primary, const uint8_t* secondary, uint32_t size,
                           const char* message) {
    RecordPair pair;
    if (primary != nullptr) pair.primary = CopyBytes(primary, size, message);
    if (secondary != nullptr) pair.secondary = CopyBytes(secondary, size, message);
    return pair;
}

}  // namespace tsmodule
