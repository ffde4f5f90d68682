#pragma once

#include "brkvm/VMError.h"

#include <stdint.h>

#include <type_traits>

namespace brkvm {

// What an internal step of a storage library gives back: success, one of the codes of the
// error enums it names, or a code that came from elsewhere (a Win32 number passed through, a
// file manager export, an installed procedure). It must be looked at, so no failure is lost
// on the way out; only exported functions turn it into their raw u16.
template <typename... Errors>
class [[nodiscard]] BasicResult {
public:
    constexpr BasicResult() = default;
    template <typename Error>
    requires(std::is_same_v<Error, Errors> || ...) constexpr BasicResult(Error error)
        : code_(static_cast<uint16_t>(error)) {}
    static constexpr BasicResult fromCode(uint16_t code) {
        BasicResult result;
        result.code_ = code;
        return result;
    }

    // True for a failure, so that passing one on is a single line:
    // `if (auto error = step()) return error;`
    constexpr explicit operator bool() const { return code_ != 0; }
    constexpr uint16_t code() const { return code_; }
    friend constexpr bool operator==(BasicResult, BasicResult) = default;

private:
    uint16_t code_ = 0;
};

// The result of this library's own steps.
using Result = BasicResult<VMError>;

}  // namespace brkvm
