// Loaded resources held in seven numbered slots, and string resources.
#include "brkvm/BRKVM32CJK.h"

#include <string.h>

using brkvm::toCode;
using brkvm::VMError;

namespace {

constexpr uint16_t kSlots = 7;
constexpr int kShortIntText = 8;

struct ResourceSlot {
    HRSRC found = nullptr;
    HGLOBAL loaded = nullptr;
};

// Shared by all the functions below. A slot is free while loaded is null; callers see its index
// plus one, so that 0 can mean failure.
ResourceSlot slots[kSlots];

bool validSlot(uint16_t slot) { return slot >= 1 && slot <= kSlots; }

}  // namespace

extern "C" {

// Uses the first free slot. Returns 0 when all seven are taken or the resource cannot be found or
// loaded.
uint16_t VMAPI vrGetResource(HMODULE module, const char* type, const char* name) {
    for (uint16_t i = 0; i < kSlots; ++i) {
        if (slots[i].loaded) continue;
        HRSRC found = FindResourceA(module, name, type);
        if (!found) return 0;
        HGLOBAL loaded = LoadResource(module, found);
        if (!loaded) return 0;
        // Filled in after both calls succeeded, so a failure leaves the slot free.
        slots[i] = ResourceSlot{found, loaded};
        return static_cast<uint16_t>(i + 1);
    }
    return 0;
}

void* VMAPI vrLockResource(uint16_t slot) {
    if (!validSlot(slot) || !slots[slot - 1].loaded) return nullptr;
    return LockResource(slots[slot - 1].loaded);
}

// Frees the slot for reuse. Numbers outside 1 to 7 are ignored, so the 0 of a failed vrGetResource
// may be passed in.
uint16_t VMAPI vrUnlockResource(uint16_t slot) {
    if (validSlot(slot)) slots[slot - 1] = ResourceSlot{};
    return toCode(VMError::None);
}

uint16_t VMAPI vrGetItLockIt(HMODULE module, const char* type, const char* name, uint16_t* slot,
                             void** address) {
    const uint16_t found = vrGetResource(module, type, name);
    void* locked = found ? vrLockResource(found) : nullptr;
    if (slot) *slot = found;
    if (address) *address = locked;
    // A resource that was loaded but could not be locked must give its slot back, and the caller's
    // number returns to 0.
    if (!locked) {
        vrUnlockResource(found);
        if (slot) *slot = 0;
        return toCode(VMError::Other);
    }
    return toCode(VMError::None);
}

int VMAPI vrLoadString(HMODULE module, uint16_t, uint16_t id, char* text, uint16_t size) {
    if (!text || size == 0) return 0;
    return LoadStringA(module, id, text, size);
}

// Reads at most seven characters and skips those that are not digits: "-1,234" gives -1234. A
// minus counts wherever it stands.
uint16_t VMAPI vrGetShortInt(HMODULE module, uint16_t, uint16_t id, int16_t* value) {
    char text[kShortIntText] = {};
    if (LoadStringA(module, id, text, sizeof(text)) <= 0) return toCode(VMError::Other);
    int32_t number = 0;
    bool negative = false;
    for (const char* at = text; *at; ++at) {
        if (*at == '-') negative = true;
        if (*at >= '0' && *at <= '9') number = number * 10 + (*at - '0');
    }
    if (value) *value = static_cast<int16_t>(negative ? -number : number);
    return toCode(VMError::None);
}

}  // extern "C"
