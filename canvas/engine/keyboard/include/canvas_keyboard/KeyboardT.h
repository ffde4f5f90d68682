#pragma once

#include "canvas_eve/Forest.h"
#include "canvas_values/PolyKeyHandler.h"

#include <cstdint>
#include <memory>

namespace tolvo {
inline namespace version_1 {

// The key handlers of the process, in a forest: a dialog's or canvas's handler
// at the top level, its controls' handlers beneath it. A key for a window goes
// to the handlers of its top-level entry, innermost first.
class keyboard_t {
public:
    struct entry_t {
        explicit entry_t(const poly<key_handler>& handler) : handler(handler) {}
        poly<key_handler> handler;
        bool erased = false;  // seen by a dispatch that still holds the entry
    };
    using iterator = forest_iterator<std::shared_ptr<entry_t>>;

    keyboard_t() = default;
    keyboard_t(const keyboard_t&) = delete;
    keyboard_t& operator=(const keyboard_t&) = delete;

    static keyboard_t& get();

    // A copy of handler becomes the last child of parent; an empty parent
    // means the top level.
    iterator insert(iterator parent, const poly<key_handler>& handler);
    // The node's children take its place under its parent.
    void erase(iterator position);

    // Offers the key, in post-order, to the subtree of the first top-level
    // handler whose identity equals window; true once one handles it. Handlers
    // may insert and erase handlers meanwhile: the order is fixed when the
    // dispatch starts, and a handler erased before its turn is skipped.
    bool dispatch(std::uint16_t key, bool pressed, modifiers_t modifiers, const any_regular_t& window);

    std::size_t size() const noexcept { return handlers_.size(); }

private:
    forest<std::shared_ptr<entry_t>> handlers_;
};

// The integer the eve view maker clears before it builds a view and reads
// when it records the new view's positions; zero at first use.
int& keyboard_view_slot() noexcept;

}  // namespace version_1
}  // namespace tolvo
