/*
 * Bundles a window message's four parameters with the time of the message the thread last
 * retrieved.
 */
#include "canvas_nodes/OS_Event.h"

namespace zelui::ui {

OS_Event::OS_Event(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    : window(window), message(message), wParam(wParam), lParam(lParam) {
    extra.present = 1;
    extra.messageTime = static_cast<std::uint32_t>(GetMessageTime());
}

}  // namespace zelui::ui
