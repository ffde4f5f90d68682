#pragma once

#include <cstddef>
#include <cstdint>

namespace scripting {

// The engine's tagged value as extensions receive it: 8 bytes of data, a 32-bit
// type and 4 bytes that extensions neither read nor write.
struct ScriptValue {
    std::uint8_t data[8] = {};
    std::int32_t type = 0;
    std::uint8_t reserved[4] = {};

    static constexpr std::int32_t kUndefined = 0;
    static constexpr std::int32_t kBoolean = 2;
    static constexpr std::int32_t kString = 4;
    static constexpr std::int32_t kUnsigned = 124;

    static ScriptValue Undefined() { return ScriptValue(); }
    static ScriptValue Boolean(bool value) { return withWord(kBoolean, value ? 1 : 0); }
    static ScriptValue Unsigned(std::uint32_t value) { return withWord(kUnsigned, value); }
    // The text stays owned by the caller and must outlive the call.
    static ScriptValue String(const char* text) {
        return withWord(kString, static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(text)));
    }

    std::uint32_t Word() const {
        return static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
               static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24;
    }

private:
    static ScriptValue withWord(std::int32_t type, std::uint32_t word) {
        ScriptValue value;
        value.type = type;
        for (int i = 0; i < 4; ++i) value.data[i] = static_cast<std::uint8_t>(word >> (8 * i));
        return value;
    }
};
static_assert(sizeof(ScriptValue) == 16);
static_assert(offsetof(ScriptValue, type) == 8);
static_assert(sizeof(void*) == 4, "script strings travel as 32-bit pointers");

}  // namespace scripting
