#pragma once

#include "canvas_values/CaptureAllocator.h"

#include <cstdlib>

namespace tolvo_test {

// An allocator record that counts what goes through it, so tests can see which
// record a container allocated with and when it allocated at all.
struct counting_allocator {
    static inline int allocations = 0;
    static inline int frees = 0;

    static void* allocate(std::size_t bytes) {
        ++allocations;
        return std::malloc(bytes ? bytes : 1);
    }
    static void free(void* p) {
        ++frees;
        std::free(p);
    }
    static const tolvo::allocator_routines_t* routines() {
        static const tolvo::allocator_routines_t record{&allocate, &free};
        return &record;
    }
    static void reset() { allocations = frees = 0; }
};

}  // namespace tolvo_test
