#pragma once

// The scripting engine's contract with an external extension library: the
// tagged value it passes, the interface version it checks and the shape of a
// script function. The engine's stand-in (host/scripting) and every extension
// (HalvornPackager) build against this one header.

#include <cstddef>
#include <cstdint>

namespace scripting {

// The version an extension's HVGetVersion answers and the engine accepts.
constexpr std::int32_t kExtensionInterfaceVersion = 0x2000;

// One argument or result as the engine passes it: 8 bytes of data, a 32-bit
// type and 4 bytes that extensions neither read nor write. An argument list is a
// contiguous array.
struct ScriptValue {
    std::uint8_t data[8] = {};
    std::int32_t type = 0;
    std::uint8_t reserved[4] = {};

    static constexpr std::int32_t kUndefined = 0;
    static constexpr std::int32_t kBoolean = 2;     // first data word, non-zero is true
    static constexpr std::int32_t kString = 4;      // first data word points to NUL-terminated UTF-8
    static constexpr std::int32_t kUnsigned = 124;  // first data word

    static ScriptValue Undefined() { return ScriptValue(); }
    static ScriptValue Boolean(bool value) { return withWord(kBoolean, value ? 1 : 0); }
    static ScriptValue Unsigned(std::uint32_t value) { return withWord(kUnsigned, value); }
    // The text stays owned by the caller and must outlive the call.
    static ScriptValue String(const char* text) {
        return withWord(kString, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(text)));
    }

    // The first 32-bit word of the data, little-endian as the engine writes it.
    std::uint32_t Word() const {
        return static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
               static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24;
    }
    // Writes only the first word: the other data bytes and `reserved` stay as they are.
    void SetWord(std::uint32_t word) {
        for (int i = 0; i < 4; ++i) data[i] = static_cast<std::uint8_t>(word >> (8 * i));
    }

private:
    static ScriptValue withWord(std::int32_t type, std::uint32_t word) {
        ScriptValue value;
        value.type = type;
        value.SetWord(word);
        return value;
    }
};
static_assert(sizeof(ScriptValue) == 16);
static_assert(offsetof(ScriptValue, data) == 0);
static_assert(offsetof(ScriptValue, type) == 8);
static_assert(sizeof(void*) == 4, "script strings travel as 32-bit pointers");

// A script function an extension exports: the argument array (null when there
// are none), its length, and the value that receives the result. It answers a
// result code, 0 for success.
using ScriptFunctionEntry = std::int32_t(__cdecl*)(ScriptValue* arguments, std::int32_t count,
                                                   ScriptValue* result);

}  // namespace scripting
