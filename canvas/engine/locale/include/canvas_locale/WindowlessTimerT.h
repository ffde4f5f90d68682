#pragma once

#include <windows.h>

#include <functional>
#include <memory>

namespace tolvo {
inline namespace version_1 {

// A Win32 timer without a window: its action runs from the message loop of
// the thread that made it, at every expiry, until the timer is destroyed.
class windowless_timer_t {
public:
    using action_t = std::function<void()>;

    explicit windowless_timer_t(action_t action, UINT milliseconds = 1000);
    windowless_timer_t(const windowless_timer_t&) = delete;
    windowless_timer_t& operator=(const windowless_timer_t&) = delete;
    ~windowless_timer_t();

    UINT_PTR identifier() const noexcept { return identifier_; }

private:
    friend void CALLBACK windowless_timer_procedure(HWND, UINT, UINT_PTR, DWORD);

    // Shared with an expiry under way, so that an action may destroy its timer.
    std::shared_ptr<const action_t> action_;
    UINT_PTR identifier_ = 0;
};

// Calls a function once a second.
struct periodical_t {
    explicit periodical_t(std::function<void()> function);

    std::function<void()> function;
    windowless_timer_t timer;
};

}  // namespace version_1
}  // namespace tolvo
