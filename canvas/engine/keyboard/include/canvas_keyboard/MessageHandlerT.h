#pragma once

#include <windows.h>

#include <functional>
#include <memory>

namespace tolvo {
inline namespace version_1 {

// Subclasses one window for a callback that sees each of its messages first.
// Either side may go first: a handler destroyed before its window leaves the
// window passing every message to its previous procedure; a window destroyed
// before its handler leaves the handler unbound, free to be installed again.
class message_handler_t {
public:
    using callback_t = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM, WNDPROC previous)>;

    explicit message_handler_t(callback_t callback);
    message_handler_t(const message_handler_t&) = delete;
    message_handler_t& operator=(const message_handler_t&) = delete;
    ~message_handler_t();

    // procedure is the caller's window procedure, which calls
    // message_handler_window_proc with the same property name. Answers
    // whether the window property was stored; std::runtime_error when the
    // handler is bound already or the window carries the property, leaving
    // both as they were.
    BOOL install(HWND window, const char* property_name, WNDPROC procedure);

    bool bound() const noexcept { return link_ != nullptr; }

    struct window_link_t;

private:
    friend LRESULT message_handler_window_proc(HWND, UINT, WPARAM, LPARAM, const char*);

    window_link_t* link_ = nullptr;
    // Shared with each message under way, so that a callback may destroy its
    // own handler.
    std::shared_ptr<const callback_t> callback_;
};

// The body of every procedure that install is given. No exception leaves it:
// a failing callback answers 0, as does a message to a window without the
// property.
LRESULT message_handler_window_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    const char* property_name);

}  // namespace version_1
}  // namespace tolvo
