#pragma once

#include <stddef.h>
#include <string.h>

namespace brkvm {

// Copies a zero-terminated text into a field of fieldSize bytes. A text that
// does not fit is refused and leaves the field untouched: fixed records are
// shared between modules, so writing past a field would corrupt its neighbours.
inline bool copyIntoField(char* field, size_t fieldSize, const char* text) {
    if (!field || fieldSize == 0) return false;
    if (!text) text = "";
    const size_t length = strlen(text);
    if (length >= fieldSize) return false;
    memmove(field, text, length + 1);
    return true;
}

template <size_t N>
bool copyIntoField(char (&field)[N], const char* text) {
    return copyIntoField(field, N, text);
}

}  // namespace brkvm
