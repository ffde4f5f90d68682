#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

class MVMemoryService;

namespace tsmodule {

// The framework's memory service, asked for once and kept: every allocation of
// the module goes through it, so a failure the host injects reaches the module
// and never the test runner or the host's own heap.
MVMemoryService& memoryService();

// A block from the service, or null.
void* allocateBlock(std::size_t size) noexcept;
void freeBlock(void* block) noexcept;
// A block from the service; reports the failure to the framework and raises
// FailedAllocation with `message` when there is none.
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
