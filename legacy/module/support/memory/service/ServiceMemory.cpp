#include "marvosa/MVErrorUtils.h"
#include "marvosa/MVMemory.h"
#include "tsmodule/ModuleMemory.h"

#include <cstdint>
#include <limits>

namespace tsmodule {

namespace {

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

}  // namespace tsmodule
