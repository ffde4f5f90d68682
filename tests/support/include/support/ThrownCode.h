#pragma once

#include <optional>
#include <utility>

namespace testing_support {

// The code an error object carries, whichever of the two usual spellings its class uses.
template <typename Error>
auto errorCode(const Error& error) {
    if constexpr (requires { error.GetCode(); }) {
        return error.GetCode();
    } else {
        return error.code();
    }
}

// The code of the `Error` that `action` throws, or nothing when it throws none. Other
// exceptions pass through to the test.
template <typename Error, typename Action>
auto thrownCode(Action&& action) -> std::optional<decltype(errorCode(std::declval<const Error&>()))> {
    try {
        std::forward<Action>(action)();
    } catch (const Error& error) {
        return errorCode(error);
    }
    return std::nullopt;
}

}  // namespace testing_support
