#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <string>

namespace tolvo_test {

// A host thread's stack is often the 1 MB default; what the engine does at its
// deepest bound must fit in a quarter of that.
inline constexpr SIZE_T small_stack_bytes = 256 * 1024;

namespace detail {

struct small_stack_context {
    const std::function<void()>* job;
    std::string failure;
};

inline DWORD WINAPI small_stack_body(LPVOID parameter) {
    auto* context = static_cast<small_stack_context*>(parameter);
    try {
        (*context->job)();
    } catch (const std::exception& e) {
        context->failure = e.what();
    } catch (...) {
        context->failure = "unknown exception";
    }
    return 0;
}

}  // namespace detail

// Runs the job on a thread with a small stack and waits for it. Empty when the
// job ran to its end; otherwise the text of what it threw, or why the thread
// did not end well (a stack overflow ends the whole process).
inline std::string run_on_small_stack(const std::function<void()>& job) {
    detail::small_stack_context context{&job, {}};
    HANDLE thread = ::CreateThread(nullptr, small_stack_bytes, &detail::small_stack_body, &context,
                                   STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    if (!thread) return "no thread";
    const bool ended = ::WaitForSingleObject(thread, 60000) == WAIT_OBJECT_0;
    DWORD exit_code = 1;
    ::GetExitCodeThread(thread, &exit_code);
    ::CloseHandle(thread);
    if (!ended) return "thread did not end";
    if (exit_code != 0) return "thread exit code " + std::to_string(exit_code);
    return context.failure;
}

}  // namespace tolvo_test
