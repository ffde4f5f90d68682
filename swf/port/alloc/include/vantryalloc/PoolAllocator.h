#pragma once

#include <cstddef>

namespace vantry_alloc {

// The process-wide pool behind the module's global operator new and delete. This entry never
// throws: when no memory can be obtained it gives null, which is what zlib's allocation
// callbacks expect.
void* AllocateOrNull(std::size_t size);
// Gives back a block of the pool; null does nothing.
void Release(void* block);

}  // namespace vantry_alloc
