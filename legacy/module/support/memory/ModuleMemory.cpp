/*
 * Routes the module's object memory to the linked provider. Plain new goes through
 * allocateOrThrow, where ThrowIfNull reports the failure and raises FailedAllocation; nothrow new
 * asks allocateBlock directly, so its failure is a null without a report.
 */
#include "tsmodule/ModuleMemory.h"

#include "tsmodule/ConversionException.h"

namespace tsmodule {

namespace {
constexpr const char* kObjectAllocationFailed = "Allocation failed on module object!";
}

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
// Because this form is noexcept, a null makes the new expression skip the constructor and yield
// null.
void* ModuleAllocated::operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocateBlock(size);
}
void* ModuleAllocated::operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocateBlock(size);
}
void ModuleAllocated::operator delete(void* block) noexcept { freeBlock(block); }
void ModuleAllocated::operator delete[](void* block) noexcept { freeBlock(block); }
// The language calls this form only when a constructor throws after nothrow new.
void ModuleAllocated::operator delete(void* block, const std::nothrow_t&) noexcept { freeBlock(block); }
void ModuleAllocated::operator delete[](void* block, const std::nothrow_t&) noexcept { freeBlock(block); }

}  // namespace tsmodule
