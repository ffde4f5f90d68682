#pragma once

#include <windows.h>

namespace tolvo::tamsel_canvas {

// Tells a message that code of this thread sent from one that was posted. The
// window procedure cannot: InSendMessageEx answers "not sent" for a posted
// message and for a send on the window's own thread alike, and any process on
// the desktop may post to a window. A hook of the thread sees every send
// before the window procedure does, and no posted message, so it notes what
// each send of the watched message carries; a second hook, which sees the
// send return, lets the note go. Sends nest (a subclass may send to a second
// window before passing the first send on), so each pending send has a note.
//
// Every watch of a thread shares the hooks, which live while any of them
// does; a thread watches one message.
class SentCallWatch {
public:
    // std::runtime_error when the hooks cannot be set or the thread watches
    // another message already.
    explicit SentCallWatch(UINT message);
    SentCallWatch(const SentCallWatch&) = delete;
    SentCallWatch& operator=(const SentCallWatch&) = delete;
    ~SentCallWatch();

    // Whether the message now under way at window, with this second
    // parameter, was sent. Answers true once per send: the note is used up,
    // so a posted copy of the same pointer, during the send or after it, is
    // refused.
    bool take_sent(HWND window, LPARAM lParam) const;
};

}  // namespace tolvo::tamsel_canvas
