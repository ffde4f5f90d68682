/*
 * Keeps key handlers in a forest and offers a key to the first top-level handler of a window and
 * its subtree, innermost first. dispatch gathers shared entries before calling any handler, so
 * handlers may insert or erase meanwhile.
 */
#include "canvas_keyboard/KeyboardT.h"

#include <vector>

namespace tolvo {
inline namespace version_1 {

keyboard_t& keyboard_t::get() {
    static keyboard_t registry;
    return registry;
}

keyboard_t::iterator keyboard_t::insert(iterator parent, const poly<key_handler>& handler) {
    return handlers_.insert_last_child(parent, std::make_shared<entry_t>(handler));
}

// The flag is set while position is still valid; a running dispatch shares the entry and skips it.
void keyboard_t::erase(iterator position) {
    (*position)->erased = true;
    handlers_.erase(position);
}

bool keyboard_t::dispatch(std::uint16_t key, bool pressed, modifiers_t modifiers,
                          const any_regular_t& window) {
    iterator top = handlers_.first_top_level();
    while (!top.empty() && (*top)->handler.handler_identity() != window) top = top.next_sibling();
    if (top.empty()) return false;

    std::vector<std::shared_ptr<entry_t>> offered;
    const iterator last = top.other_edge();
    // The walk passes each node on entering and leaving; taking only the leaving edge puts
    // children before parents.
    for (iterator i = top;; ++i) {
        if (!i.is_leading()) offered.push_back(*i);
        if (i == last) break;
    }
    for (const std::shared_ptr<entry_t>& entry : offered) {
        if (entry->erased) continue;
        if (entry->handler.handle_key(key, pressed, modifiers)) return true;
    }
    return false;
}

int& keyboard_view_slot() noexcept {
    static int slot = 0;
    return slot;
}

}  // namespace version_1
}  // namespace tolvo
