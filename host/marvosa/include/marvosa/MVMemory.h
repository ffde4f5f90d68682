#pragma once

#include "marvosa/MarvosaApi.h"

#include <cstddef>
#include <cstdint>
#include <new>

// The framework's memory service. Reader modules and the framework delete each
// other's objects, so every object that crosses between them comes from this one
// heap, whatever runtime each side carries.
class MARVOSA_API MVMemoryService {
public:
    // A block aligned to 16 bytes, or null when none can be had.
    void* Allocate(uint32_t size);
    // Null is ignored; a pointer this service did not hand out is left alone.
    void DeAllocate(void* block);
};

class MARVOSA_API MVMemoryHandler {
public:
    // Lives as long as the process, so a module may take it once and keep it.
    static MVMemoryService* GetMemoryService();
};

// Gives a class the service's allocation. The throwing forms throw std::bad_alloc
// when the service answers null; the std::nothrow_t forms answer null. The
// nothrow and placement forms are declared because a class-scope operator new
// hides every global one.
class MARVOSA_API MVServiceAllocated {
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
