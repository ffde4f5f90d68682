/*
 * Replaces the program's global allocation functions with ones that can be told to fail, and uses
 * them to fail the writing of a movie at each allocation in turn. All forms of new shown here draw
 * on the one counter, allocationsLeft.
 */
#include "FailingAllocation.h"

#include "swf/OStreamBuffer.h"
#include "swf/SwfAnimation.h"

#include <cstdlib>
#include <new>

namespace swf::testing {

long allocationsLeft = -1;

int failEachWrite(SwfAnimation& movie) {
    return failEachAllocation(
        [&] {
            OStreamBuffer sink;  // allocates nothing until the first byte arrives
            movie.WriteSwf(sink, 8);
        },
        [] { return true; }, {SwfErrorCode::OutOfMemory, SwfErrorCode::SinkWriteFailed});
}

}  // namespace swf::testing

namespace {

void* allocate(std::size_t size) {
    long& left = swf::testing::allocationsLeft;
    // With 2 left, two allocations pass and the third fails. The decrement then leaves -1, so just
    // that one fails and later ones pass again.
    if (left >= 0 && left-- == 0) return nullptr;
    // malloc may answer null for 0 bytes, which would look like a failure.
    return std::malloc(size ? size : 1);
}

}  // namespace

// These pair malloc with free by design; the compiler cannot see that they replace each other.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (void* memory = allocate(size)) return memory;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return allocate(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
