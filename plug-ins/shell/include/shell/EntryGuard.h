#pragma once

// For entry points the host calls where an exception must not escape (an answer
// is expected either way): runs the call and answers `fallback` if it throws.
namespace plugin_shell {

template <class Result, class Call>
Result answerOrFallback(Result fallback, Call&& call) noexcept {
    try {
        return call();
    } catch (...) {
        return fallback;
    }
}

}  // namespace plugin_shell
