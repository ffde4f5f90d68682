#pragma once

// The compound file's state kept in a specification's twelve private bytes:
// the root storage, the main stream (set while the file is open) and the
// holder of its opened object pool. Addresses are 32 bits wide here.

#include "tscompound/ObjectPool.h"

#include <brkvm/FileSpec.h>
#include <objbase.h>
#include <stdint.h>
#include <string.h>

namespace tscompound {

constexpr uint16_t kCompoundType = static_cast<uint16_t>(FS_TYPE_COMPOUND);
constexpr const wchar_t* kMainStreamName = L"Tessarine";
constexpr const wchar_t* kObjectPoolName = L"ObjectPool";

enum class SpecSlot : size_t { Root = 0, MainStream = 4, Pool = 8 };

template <typename T>
T* slotOf(const _FILESPEC* spec, SpecSlot slot) {
    uint32_t address;
    memcpy(&address, spec->reserved + static_cast<size_t>(slot), sizeof(address));
    return reinterpret_cast<T*>(static_cast<uintptr_t>(address));
}

template <typename T>
void setSlot(_FILESPEC* spec, SpecSlot slot, T* value) {
    const uint32_t address = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(value));
    memcpy(spec->reserved + static_cast<size_t>(slot), &address, sizeof(address));
}

inline IStorage* rootOf(const _FILESPEC* spec) { return slotOf<IStorage>(spec, SpecSlot::Root); }
inline IStream* mainStreamOf(const _FILESPEC* spec) { return slotOf<IStream>(spec, SpecSlot::MainStream); }
inline ObjectPoolStorage* poolOf(const _FILESPEC* spec) {
    return slotOf<ObjectPoolStorage>(spec, SpecSlot::Pool);
}

}  // namespace tscompound
