// The blocks the host's own buffers live in. In test mode each block ends
// against a no-access page, so a read one byte past it faults at once instead
// of passing unseen.
#pragma once

#include <cstddef>

namespace kivhost {

// size bytes, zero-filled (at least one); null when the memory is refused.
unsigned char* allocateBlock(std::size_t size);
void freeBlock(unsigned char* block);
// Test API: blocks made from now on are guarded, or not.
void guardBlocks(bool on);

}  // namespace kivhost
