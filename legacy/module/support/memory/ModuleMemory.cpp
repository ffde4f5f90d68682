#include "tsmodule/ModuleMemory.h"

#include "marvosa/MVMemory.h"
#include "tsmodule/ConversionException.h"

#include <limits>

namespace tsmodule {

namespace {
constexpr const char* kObjectAllocationFailed = "Allocation failed on module object!";
}

MVMemoryService& memoryService() {
    static MVMemoryService* const service = MVMemoryHandler::GetMemoryService();
    return *service;
}

void* allocateBlock(std::size_t size) noexcept {
    if (size > std::numeric_limits<uint32_t>::max()) return nullptr;
    return memoryService().Allocate(static_cast<uint32_t>(size));
}

void freeBlock(void* block) noexcept { memoryService().DeAllocate(block); }

void* allocateOrThrow(std::size_t size, const char* message) {
    void* block = allocateBlock(size);
    ThrowIfNull(block, message);
    return block;
}

void* ModuleAllocated::operator new(std::size_t size) {
    return allocateOrThrow(size, kObjectAllocationFailed);
}
void* ModuleAllocated::operator new[](std::size_t size) {
    return allocateOrThrow(size, kObjectAllocationFailed);
}
void* ModuleAllocated::operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocateBlock(size);
}
void* ModuleAllocated::operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocateBlock(size);
}
void ModuleAllocated::operator delete(void* block) noexcept { freeBlock(block); }
void ModuleAllocated::operator delete[](void* block) noexcept { freeBlock(block); }
void ModuleAllocated::operator delete(void* block, const std::nothrow_t&) noexcept { freeBlock(block); }
void ModuleAllocated::operator delete[](void* block, const std::nothrow_t&) noexcept { freeBlock(block); }

}  // namespace tsmodule
