#include "SentCallWatch.h"

#include <stdexcept>

namespace tolvo::tamsel_canvas {
namespace {

struct ThreadWatch {
    HHOOK hook = nullptr;
    unsigned watches = 0;
    UINT message = 0;
    // The last send of the message, not yet taken.
    HWND window = nullptr;
    LPARAM lParam = 0;
    bool pending = false;
};

thread_local ThreadWatch thread_watch;

LRESULT CALLBACK note_send(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (sent->message == thread_watch.message) {
            thread_watch.window = sent->hwnd;
            thread_watch.lParam = sent->lParam;
            thread_watch.pending = true;
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

SentCallWatch::SentCallWatch(UINT message) {
    ThreadWatch& watch = thread_watch;
    if (watch.watches > 0) {
        if (watch.message != message) throw std::runtime_error("The thread watches another message.");
        ++watch.watches;
        return;
    }
    watch.hook = SetWindowsHookExW(WH_CALLWNDPROC, note_send, nullptr, GetCurrentThreadId());
    if (!watch.hook) throw std::runtime_error("The thread's sent messages cannot be watched.");
    watch.message = message;
    watch.pending = false;
    watch.watches = 1;
}

SentCallWatch::~SentCallWatch() {
    ThreadWatch& watch = thread_watch;
    if (watch.watches == 0 || --watch.watches > 0) return;
    UnhookWindowsHookEx(watch.hook);
    watch = ThreadWatch();
}

bool SentCallWatch::take_sent(HWND window, LPARAM lParam) const {
    ThreadWatch& watch = thread_watch;
    const bool sent = watch.pending && watch.window == window && watch.lParam == lParam;
    // Whatever arrives, the note is used: a stale one must not vouch for a
    // later posted message.
    watch.pending = false;
    return sent;
}

}  // namespace tolvo::tamsel_canvas
