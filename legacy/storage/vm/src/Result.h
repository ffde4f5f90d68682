#pragma once

#include "brkvm/VMError.h"

#include <stdint.h>

namespace brkvm {

// What an internal step that can fail gives back: success, or the code an exported function
// reports. It must be looked at, so no failure is lost on the way out; only the exported
// functions turn it into their raw u16.
class [[nodiscard]] Result {
public:
    constexpr Result() = default;
    constexpr Result(VMError error) : code_(toCode(error)) {}
    // A code that did not start here: a Win32 number passed through, or what an installed
    // file system's procedure returned.
    static constexpr Result fromCode(uint16_t code) {
        Result result;
        result.code_ = code;
        return result;
    }

    // True for a failure, so that passing one on is a single line:
    // `if (auto error = step()) return error;`
    constexpr explicit operator bool() const { return code_ != 0; }
    constexpr uint16_t code() const { return code_; }
    friend constexpr bool operator==(Result, Result) = default;

private:
    uint16_t code_ = 0;
};

}  // namespace brkvm
