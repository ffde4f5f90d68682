/*
 * Keeps callbacks in shared slots, so the holder of a token can retire its callback by emptying
 * the function; the next Add drops such slots.
 */
#include "canvas_binding/ListenerList.h"

#include <algorithm>

namespace tolvo::tamsel_canvas {

ListenerList::~ListenerList() {
    if (!clearOnDestroy_) return;
    // Newest first; a slot outlives the list while a token holds it, but its function is gone.
    for (auto entry = listeners_.rbegin(); entry != listeners_.rend(); ++entry)
        if (*entry) **entry = nullptr;
}

ListenerList::Token ListenerList::Add(Listener listener) {
    Compact();
    listeners_.push_back(std::make_shared<Listener>(std::move(listener)));
    return listeners_.back();
}

void ListenerList::Compact() {
    std::erase_if(listeners_, [](const Token& entry) { return !entry || !*entry; });
}

}  // namespace tolvo::tamsel_canvas
