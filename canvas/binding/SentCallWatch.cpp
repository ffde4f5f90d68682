#include "SentCallWatch.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace tolvo::tamsel_canvas {
namespace {

// A send of the watched message, from its hook until it returns.
struct SentNote {
    HWND window;
    LPARAM lParam;
    bool taken;
};

struct ThreadWatch {
    HHOOK before = nullptr;
    HHOOK after = nullptr;
    unsigned watches = 0;
    UINT message = 0;
    // Every send under way, innermost last: a subclass may send the message
    // to another window before the first send reaches its window procedure.
    std::vector<SentNote> sends;
};

thread_local ThreadWatch thread_watch;

LRESULT CALLBACK note_send(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (sent->message == thread_watch.message)
            thread_watch.sends.push_back({sent->hwnd, sent->lParam, false});
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Sends nest, so when one returns, every send it holds has returned as well:
// their notes go with its own.
LRESULT CALLBACK end_send(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION) {
        const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        std::vector<SentNote>& sends = thread_watch.sends;
        if (sent->message == thread_watch.message) {
            const auto note = std::find_if(sends.rbegin(), sends.rend(), [&](const SentNote& n) {
                return n.window == sent->hwnd && n.lParam == sent->lParam;
            });
            if (note != sends.rend()) sends.erase(std::prev(note.base()), sends.end());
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
    const DWORD thread = GetCurrentThreadId();
    watch.before = SetWindowsHookExW(WH_CALLWNDPROC, note_send, nullptr, thread);
    watch.after = watch.before ? SetWindowsHookExW(WH_CALLWNDPROCRET, end_send, nullptr, thread) : nullptr;
    if (!watch.after) {
        if (watch.before) UnhookWindowsHookEx(watch.before);
        watch = ThreadWatch();
        throw std::runtime_error("The thread's sent messages cannot be watched.");
    }
    watch.message = message;
    watch.watches = 1;
}

SentCallWatch::~SentCallWatch() {
    ThreadWatch& watch = thread_watch;
    if (watch.watches == 0 || --watch.watches > 0) return;
    UnhookWindowsHookEx(watch.after);
    UnhookWindowsHookEx(watch.before);
    watch = ThreadWatch();
}

bool SentCallWatch::take_sent(HWND window, LPARAM lParam) const {
    std::vector<SentNote>& sends = thread_watch.sends;
    const auto note = std::find_if(sends.rbegin(), sends.rend(), [&](const SentNote& n) {
        return !n.taken && n.window == window && n.lParam == lParam;
    });
    if (note == sends.rend()) return false;
    // Once read, the note vouches for nothing more: a posted copy of the same
    // record while the send is under way is refused.
    note->taken = true;
    return true;
}

}  // namespace tolvo::tamsel_canvas
