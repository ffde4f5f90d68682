#pragma once

#include "marvosa/MVString.h"

#include <windows.h>

#include <cstdint>
#include <cstring>

namespace tsmodule {

// Texts of legacy records reach the framework in this writing script.
inline constexpr int32_t kRecordTextScript = 32;

// A zero-terminated text of a fixed-size record field; a field without a
// zero ends at its size.
inline CMVString RecordText(const uint8_t* field, uint32_t size) {
    const char* text = reinterpret_cast<const char*>(field);
    return CMVString(text, static_cast<uint32_t>(strnlen(text, size)), kRecordTextScript);
}

}  // namespace tsmodule
