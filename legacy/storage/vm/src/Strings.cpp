// String and memory functions with 16-bit counts.
#include "brkvm/BRKVM32CJK.h"

#include <string.h>

namespace {

// Bytes compare as unsigned, so 0x80 sorts above 'z'. With stopAtEnd, a terminator reached in both
// texts ends the comparison as equal; without it, zeros are ordinary bytes.
int16_t compareBytes(const unsigned char* first, const unsigned char* second, uint32_t count,
                     bool stopAtEnd) {
    for (uint32_t i = 0; i < count; ++i) {
        if (first[i] != second[i]) return first[i] < second[i] ? -1 : 1;
        if (stopAtEnd && first[i] == '\0') return 0;
    }
    return 0;
}

// A lower-cased copy of at most count bytes of text, in movable memory.
HGLOBAL lowerCopy(const char* text, uint16_t count) {
    const size_t length = strnlen(text, count);
    // The extra byte, zeroed by the allocation, is the terminator CharLowerA needs, since text may
    // have none within count.
    HGLOBAL handle = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, length + 1);
    if (!handle) return nullptr;
    auto* copy = static_cast<char*>(GlobalLock(handle));
    if (!copy) {
        GlobalFree(handle);
        return nullptr;
    }
    memcpy(copy, text, length);
    CharLowerA(copy);
    GlobalUnlock(handle);
    return handle;
}

}  // namespace

extern "C" {

int VMAPI vstrcmp(const char* first, const char* second) { return lstrcmpA(first, second); }

int VMAPI vstrcmpi(const char* first, const char* second) { return lstrcmpiA(first, second); }

int16_t VMAPI vstrncmp(const char* first, const char* second, uint16_t count) {
    return compareBytes(reinterpret_cast<const unsigned char*>(first),
                        reinterpret_cast<const unsigned char*>(second), count, true);
}

// Compares lower-cased copies, so the caller's texts are not changed. A result of -1 can also mean
// that memory for a copy was not available.
int16_t VMAPI vstrncmpi(const char* first, const char* second, uint16_t count) {
    HGLOBAL firstCopy = lowerCopy(first, count);
    HGLOBAL secondCopy = firstCopy ? lowerCopy(second, count) : nullptr;
    int16_t result = -1;
    if (firstCopy && secondCopy) {
        const auto* a = static_cast<const char*>(GlobalLock(firstCopy));
        const auto* b = static_cast<const char*>(GlobalLock(secondCopy));
        // Both copies end with a terminator, so this stops there even if count is larger.
        if (a && b) result = vstrncmp(a, b, count);
        GlobalUnlock(firstCopy);
        GlobalUnlock(secondCopy);
    }
    if (firstCopy) GlobalFree(firstCopy);
    if (secondCopy) GlobalFree(secondCopy);
    return result;
}

// Only the low 16 bits of the length survive: 70000 characters report 4464.
uint16_t VMAPI vstrlen(const char* text) { return static_cast<uint16_t>(strlen(text)); }

char* VMAPI vstrcpy(char* destination, const char* source) { return strcpy(destination, source); }

// A source of count or more characters leaves the destination without a terminator; a shorter one
// is filled up with zeros.
char* VMAPI vstrncpy(char* destination, const char* source, uint16_t count) {
    return strncpy(destination, source, count);
}

char* VMAPI vstrcat(char* destination, const char* source) { return strcat(destination, source); }

void VMAPI vmemset(void* memory, int value, uint32_t count) { memset(memory, value, count); }

// Here count is in words, so memory must hold twice as many bytes. Copying through memcpy also
// allows an odd address.
void VMAPI vwordset(void* memory, uint16_t value, uint32_t count) {
    auto* bytes = static_cast<unsigned char*>(memory);
    for (uint32_t i = 0; i < count; ++i) memcpy(bytes + 2 * i, &value, sizeof(value));
}

void VMAPI vmemcpy(void* destination, const void* source, uint32_t count) {
    // memmove keeps the result right when the two areas overlap.
    memmove(destination, source, count);
}

// Zeros do not end this comparison; it runs to the first difference or to count.
int16_t VMAPI vmemcmp(const void* first, const void* second, uint32_t count) {
    return compareBytes(static_cast<const unsigned char*>(first), static_cast<const unsigned char*>(second),
                        count, false);
}

}  // extern "C"
