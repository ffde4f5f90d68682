#pragma once

#include "lintel/IImplementationRegistry.h"

#include <cstdint>
#include <new>

// The four callbacks the registry takes for an implementation class T, whose
// constructor takes its boss. T is built in memory the host allocated and only
// destroyed there; the host frees the memory.
template <class T>
struct ImplementationCallbacks {
    static ITSUnknown* Construct(void* memory, ITSUnknown* boss) {
        return memory ? static_cast<ITSUnknown*>(new (memory) T(boss)) : nullptr;
    }
    static void Destroy(ITSUnknown* object) { static_cast<T*>(object)->~T(); }
    static std::uint32_t Size() { return sizeof(T); }
    static void ReadWrite(ITSUnknown* object, ITSStream* stream, ImplementationID id) {
        static_cast<T*>(object)->ReadWrite(stream, id);
    }
};
