#include "tsmodule/ModuleMemory.h"

#include <windows.h>

namespace tsmodule {

void* allocateBlock(std::size_t size) noexcept { return HeapAlloc(GetProcessHeap(), 0, size); }

void freeBlock(void* block) noexcept {
    if (block) HeapFree(GetProcessHeap(), 0, block);
}

// Without the framework there is no one to tell: FailedAllocation alone says
// an allocation failed, the files left are there to be seen.
void reportAllocationFailure() noexcept {}
void reportFilesLeft(uint32_t) noexcept {}

}  // namespace tsmodule
