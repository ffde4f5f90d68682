// Native windows: their ports, and their messages as toolbox events.
#include "CallFailures.h"
#include "Export.h"
#include "GrafPorts.h"
#include "Movies.h"

#include <windowsx.h>

using namespace quicktime;

namespace {

constexpr std::uint16_t kActiveFlag = 1;
// Bit 30 of a WM_KEYDOWN lParam is set when the key was already down, which marks an auto-repeat.
constexpr LPARAM kRepeatBit = 1 << 30;

}  // namespace

QT_EXPORT GrafPtr CreatePortAssociation(void* window, Ptr /*storage*/, long /*flags*/) {
    if (!behaves("CreatePortAssociation")) return nullptr;
    // Ports need a started QuickTime: without one the caller gets null and finds
    // kNotInitializedErr as the kept error.
    if (toolbox().starts == 0) {
        moviesResult(kNotInitializedErr);
        return nullptr;
    }
    GrafPort* port = associateWindow(static_cast<HWND>(window));
    if (!port) moviesResult(kParamErr);
    return port;
}

QT_EXPORT void DestroyPortAssociation(CGrafPtr port) {
    // The result is recorded even when it is kNoErr, and an injected failure does not stop the
    // disposal below.
    moviesResult(failureOf("DestroyPortAssociation"));
    // The window test limits this to ports tied to a window, so an offscreen world passed here is
    // left alone.
    if (isPort(port) && port->window) disposePort(port);
}

QT_EXPORT GrafPtr GetNativeWindowPort(const void* window) {
    if (!behaves("GetNativeWindowPort")) return nullptr;
    return windowPort(static_cast<HWND>(const_cast<void*>(window)));
}

// Clears the event, stamps it with the message's time, then fills in the kind and the fields that
// kind uses. Answers 1 for a translated message and 0 for the rest.
QT_EXPORT long WinEventToMacEvent(void* winMsg, EventRecord* event) {
    if (!behaves("WinEventToMacEvent") || !winMsg || !event) return 0;
    const MSG& message = *static_cast<const MSG*>(winMsg);
    *event = EventRecord{};
    event->when = message.time;
    switch (message.message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        // The point comes from the message's own coordinates, in the window's client area.
        event->what =
            message.message == WM_LBUTTONDOWN || message.message == WM_RBUTTONDOWN ? kMouseDown : kMouseUp;
        // Point holds v before h, so y comes first: an lParam of 0x0014000A gives v 20 and h 10.
        // The macros keep the sign, so positions left of or above the client area come out
        // negative.
        event->where =
            Point{std::int16_t(GET_Y_LPARAM(message.lParam)), std::int16_t(GET_X_LPARAM(message.lParam))};
        break;
    case WM_KEYDOWN:
        // The first press gives kKeyDown, and the repeats sent while the key is held give
        // kAutoKey.
        event->what = message.lParam & kRepeatBit ? kAutoKey : kKeyDown;
        event->message = std::uint32_t(message.wParam) & kCharCodeMask;
        break;
    case WM_KEYUP:
        event->what = kKeyUp;
        event->message = std::uint32_t(message.wParam) & kCharCodeMask;
        break;
    case WM_PAINT:
        event->what = kUpdateEvt;
        event->message = std::uint32_t(reinterpret_cast<std::uintptr_t>(windowPort(message.hwnd)));
        break;
    case WM_ACTIVATE:
        event->what = kActivateEvt;
        event->message = std::uint32_t(reinterpret_cast<std::uintptr_t>(windowPort(message.hwnd)));
        // The low word carries the activation state; the high word tells whether the window is
        // minimized and must not affect the test. WA_ACTIVE and WA_CLICKACTIVE both set the flag.
        event->modifiers = LOWORD(message.wParam) != WA_INACTIVE ? kActiveFlag : 0;
        break;
    default:
        // The event was already cleared, so the caller is left with kNullEvent (0) and the
        // message's time.
        return 0;
    }
    return 1;
}
