#include "canvas_keyboard/MessageHandlerT.h"

#include "WindowLinks.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace tolvo {
inline namespace version_1 {

// Freed when the outermost message under way at WM_NCDESTROY returns: a
// callback that destroys its own window gets WM_NCDESTROY nested inside the
// message it is handling, and the outer call still reads the link afterwards.
namespace {

std::size_t links = 0;

}  // namespace

struct message_handler_t::window_link_t {
    explicit window_link_t(message_handler_t* h) : handler(h) { ++links; }
    window_link_t(const window_link_t&) = delete;
    window_link_t& operator=(const window_link_t&) = delete;
    ~window_link_t() { --links; }

    message_handler_t* handler;
    WNDPROC previous = nullptr;
    int calls = 0;
    bool destroyed = false;
};

std::size_t live_window_links() noexcept { return links; }

message_handler_t::message_handler_t(callback_t callback)
    : callback_(std::make_shared<const callback_t>(std::move(callback))) {}

message_handler_t::~message_handler_t() {
    if (link_) link_->handler = nullptr;
}

BOOL message_handler_t::install(HWND window, const char* property_name, WNDPROC procedure) {
    if (link_) throw std::runtime_error("Message handler already bound to a target.");
    if (::GetPropA(window, property_name))
        throw std::runtime_error(std::string("Handler already installed with name ") + property_name);
    auto link = std::make_unique<window_link_t>(this);
    // The property goes first, so that a window that cannot take it keeps its
    // own procedure instead of one that finds no link.
    if (!::SetPropA(window, property_name, link.get())) return FALSE;
    link->previous =
        reinterpret_cast<WNDPROC>(::SetWindowLongW(window, GWL_WNDPROC, reinterpret_cast<LONG>(procedure)));
    link_ = link.release();
    return TRUE;
}

LRESULT message_handler_window_proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                    const char* property_name) {
    auto* link = static_cast<message_handler_t::window_link_t*>(::GetPropA(window, property_name));
    if (!link) return 0;
    if (message == WM_NCDESTROY) ::RemovePropA(window, property_name);

    ++link->calls;
    LRESULT result = 0;
    try {
        std::shared_ptr<const message_handler_t::callback_t> callback;
        if (link->handler) callback = link->handler->callback_;
        if (callback && *callback)
            result = (*callback)(window, message, wParam, lParam, link->previous);
        else
            result = ::CallWindowProcW(link->previous, window, message, wParam, lParam);
    } catch (...) {
        result = 0;
    }
    if (message == WM_NCDESTROY) {
        if (link->handler) link->handler->link_ = nullptr;
        link->handler = nullptr;
        link->destroyed = true;
    }
    if (--link->calls == 0 && link->destroyed) delete link;
    return result;
}

}  // namespace version_1
}  // namespace tolvo
