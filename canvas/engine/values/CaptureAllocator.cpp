/*
 * Supplies the default allocation routines, which draw on the Windows process heap, and a helper
 * that turns a null result from a routine into std::bad_alloc.
 */
#include "canvas_values/CaptureAllocator.h"

#include <windows.h>

namespace tolvo {
inline namespace version_1 {

namespace {

// A request for zero bytes is raised to one, so the heap is not asked for an empty block.
void* heap_allocate(std::size_t bytes) { return ::HeapAlloc(::GetProcessHeap(), 0, bytes ? bytes : 1); }

void heap_free(void* block) {
    if (block) ::HeapFree(::GetProcessHeap(), 0, block);
}

constexpr allocator_routines_t process_heap_routines{&heap_allocate, &heap_free};

}  // namespace

const allocator_routines_t& default_allocator_routines() noexcept { return process_heap_routines; }

void* allocate_through(const allocator_routines_t& routines, std::size_t bytes) {
    void* result = routines.allocate(bytes);
    if (!result) throw std::bad_alloc();
    return result;
}

}  // namespace version_1
}  // namespace tolvo
