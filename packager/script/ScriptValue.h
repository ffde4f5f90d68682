#pragma once

#include <cstddef>
#include <cstdint>

namespace halvorn {

// One argument or result as the scripting engine passes it: 8 bytes of data, a
// 32-bit type, 4 bytes nobody reads. An argument list is a contiguous array.
struct ScriptValue {
    std::uint8_t data[8];
    std::int32_t type;
    std::uint8_t unused[4];
};
static_assert(sizeof(ScriptValue) == 16);
static_assert(offsetof(ScriptValue, data) == 0);
static_assert(offsetof(ScriptValue, type) == 8);

enum ScriptValueType : std::int32_t {
    kScriptUndefined = 0,
    kScriptBoolean = 2,    // first data word, non-zero is true
    kScriptString = 4,     // first data word points to NUL-terminated UTF-8 owned by the engine
    kScriptUnsigned = 124, // first data word
};

// The first 32-bit word of the data, little-endian as the engine writes it.
inline std::uint32_t FirstWord(const ScriptValue& value) {
    return static_cast<std::uint32_t>(value.data[0]) | static_cast<std::uint32_t>(value.data[1]) << 8 |
           static_cast<std::uint32_t>(value.data[2]) << 16 | static_cast<std::uint32_t>(value.data[3]) << 24;
}

inline void SetFirstWord(ScriptValue& value, std::uint32_t word) {
    for (int i = 0; i < 4; ++i) value.data[i] = static_cast<std::uint8_t>(word >> (8 * i));
}

}  // namespace halvorn
