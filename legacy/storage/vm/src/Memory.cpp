// Movable memory handles and fixed blocks.
#include "brkvm/BRKVM32CJK.h"

#include <string.h>

using brkvm::toCode;
using brkvm::VMError;

namespace {

// Together with a 4-byte handle in front this makes 65535, the largest 16-bit size.
constexpr uint16_t kLargestFixedBlock = 65531;
// 31 steps of 2048 bytes.
constexpr uint16_t kLargestTry = 63488;
constexpr uint16_t kLargestStep = 2048;

// A fixed block keeps its own handle in the 4 bytes in front of the address
// its holder gets.
HGLOBAL handleOfFixedBlock(void* address) {
    HGLOBAL handle;
    memcpy(&handle, static_cast<char*>(address) - sizeof(HGLOBAL), sizeof(HGLOBAL));
    return handle;
}

// Locks the block and writes its handle into the front, which handleOfFixedBlock later reads back.
// The lock is kept on success, so the address stays fixed until the block is freed or resized.
void* lockFixedBlock(HGLOBAL handle) {
    auto* block = static_cast<char*>(GlobalLock(handle));
    if (!block) return nullptr;
    memcpy(block, &handle, sizeof(HGLOBAL));
    return block + sizeof(HGLOBAL);
}

}  // namespace

extern "C" {

void* VMAPI MMGetPointer(HGLOBAL handle) {
    if (!handle) return nullptr;
    void* address = GlobalLock(handle);
    if (address) GlobalUnlock(handle);
    return address;
}

void* VMAPI MMGlobalFixAlloc(uint16_t size) {
    if (size > kLargestFixedBlock) return nullptr;
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, size + sizeof(HGLOBAL));
    if (!handle) return nullptr;
    void* address = lockFixedBlock(handle);
    if (!address) GlobalFree(handle);
    return address;
}

// Takes only addresses from the fixed-block functions, since the handle is read from just before
// the address. Null is accepted and does nothing.
uint16_t VMAPI MMGlobalFixFree(void* address) {
    if (!address) return toCode(VMError::None);
    HGLOBAL handle = handleOfFixedBlock(address);
    GlobalUnlock(handle);
    GlobalFree(handle);
    return toCode(VMError::None);
}

// Success may return a different address, and the old one must then no longer be used. A null
// address makes this a plain allocation.
void* VMAPI MMGlobalFixReAlloc(void* address, uint16_t size) {
    if (!address) return MMGlobalFixAlloc(size);
    if (size > kLargestFixedBlock) return nullptr;
    HGLOBAL handle = handleOfFixedBlock(address);
    // The lock has to go first, so that the block is free to move while it is resized.
    GlobalUnlock(handle);
    HGLOBAL resized = GlobalReAlloc(handle, size + sizeof(HGLOBAL), GMEM_MOVEABLE);
    if (!resized) {
        // The old block stays valid for its holder.
        lockFixedBlock(handle);
        return nullptr;
    }
    return lockFixedBlock(resized);
}

// Tries 63488 bytes, then 2048 less each time, down to 2048. The size that worked goes to size, or
// 0 if none did; size may be null.
HGLOBAL VMAPI MMAllocLargest(uint16_t* size) {
    for (uint32_t tryBytes = kLargestTry; tryBytes >= kLargestStep; tryBytes -= kLargestStep) {
        HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE, tryBytes);
        if (!handle) continue;
        if (size) *size = static_cast<uint16_t>(tryBytes);
        return handle;
    }
    if (size) *size = 0;
    return nullptr;
}

// The caller's handle is replaced only on success; after a failure it still names the old block
// with its contents.
uint16_t VMAPI MMResizeHandle(HGLOBAL* handle, uint32_t size) {
    if (!handle || !*handle) return toCode(VMError::ResizeFailed);
    HGLOBAL resized = GlobalReAlloc(*handle, size, GMEM_MOVEABLE);
    if (!resized) return toCode(VMError::ResizeFailed);
    *handle = resized;
    return toCode(VMError::None);
}

}  // extern "C"
