#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

namespace tsmodule {

// Where the module's memory comes from is chosen when a program is linked, not
// at run time: every program that links tsmodule_memory links exactly one
// provider of the four functions below (a second is a duplicate definition,
// none an undefined one). tsmodule_memory_service takes the blocks from the
// framework's memory service, asked for once and kept, so that a failure the
// host injects reaches the module and never the test runner or the host's own
// heap; the module and its tests link it. tsmodule_memory_heap takes them from
// the process heap, for programs that read documents without the framework
// (tsread, the readers' own tests).

// A block from the provider, or null.
void* allocateBlock(std::size_t size) noexcept;
void freeBlock(void* block) noexcept;
// Tells the provider's owner that an allocation failed, before
// FailedAllocation is raised.
void reportAllocationFailure() noexcept;
// Tells the provider's owner that files the module had made outside itself
// (the reader servers' working copies) could not be removed: `count` are left.
void reportFilesLeft(uint32_t count) noexcept;

// A block from the provider; reports the failure and raises FailedAllocation
// with `message` when there is none.
void* allocateOrThrow(std::size_t size, const char* message);

// The base of every class of the module that is made with new.
class ModuleAllocated {
public:
    static void* operator new(std::size_t size);
    static void* operator new[](std::size_t size);
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void* operator new[](std::size_t size, const std::nothrow_t&) noexcept;
    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void* block) noexcept;
    static void operator delete[](void* block) noexcept;
    static void operator delete(void* block, const std::nothrow_t&) noexcept;
    static void operator delete[](void* block, const std::nothrow_t&) noexcept;
    static void operator delete(void*, void*) noexcept {}
};

}  // namespace tsmodule
