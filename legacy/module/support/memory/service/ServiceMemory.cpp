#include "marvosa/MVErrorUtils.h"
#include "marvosa/MVMemory.h"
#include "tsmodule/ModuleMemory.h"

#include <cstdint>
#include <limits>

namespace tsmodule {

namespace {

// The framework keeps every code in the order reported: the import's own
// account of what went wrong, where a host looks for what a run left.
constexpr int32_t kFilesLeft = 10004;

MVMemoryService& memoryService() {
    static MVMemoryService* const service = MVMemoryHandler::GetMemoryService();
    return *service;
}

}  // namespace

void* allocateBlock(std::size_t size) noexcept {
    if (size > std::numeric_limits<uint32_t>::max()) return nullptr;
    return memoryService().Allocate(static_cast<uint32_t>(size));
}

void freeBlock(void* block) noexcept { memoryService().DeAllocate(block); }

void reportAllocationFailure() noexcept { MVErrorUtils::MVSetGlobalErrorCode(1, 1); }

void reportFilesLeft(uint32_t count) noexcept {
    MVErrorUtils::MVSetGlobalErrorCode(kFilesLeft, static_cast<int32_t>(count));
}

}  // namespace tsmodule
