#pragma once

#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_keyboard/KeyboardT.h"
#include "canvas_nodes/UI_Node.h"
#include "canvas_values/AnyRegularT.h"

#include <cstdint>

namespace zeladameve {

// The key handler of a view: the adapter's own key step, known to the
// registry by the widget behind it.
template <typename Adapter>
struct adapter_key_handler {
    Adapter* adapter;
    zelui::ui::UI_Node* widget;
    // The registry carries keys in 16 bits; the adapters know them as signed
    // virtual keys, keypad Enter as -13.
    bool handle_key(tolvo::key_type key, bool pressed, tolvo::modifiers_t modifiers) {
        const tolvo::key_type signed_key = static_cast<std::int16_t>(key);
        if constexpr (requires { adapter->handle_key(signed_key, pressed, modifiers); })
            return adapter->handle_key(signed_key, pressed, modifiers);
        return false;
    }
    tolvo::any_regular_t handler_identity() const { return tolvo::any_regular_t(widget); }
};

// Registers the handler under the parent's and answers its place; the holder
// takes it out of the registry again when the layout goes.
template <typename Adapter>
tolvo::keyboard_t::iterator register_key_handler(UI_EveViewHolder& holder, tolvo::keyboard_t::iterator parent,
                                                 Adapter* adapter, zelui::ui::UI_Node* widget) {
    tolvo::keyboard_t& keyboard = tolvo::keyboard_t::get();
    const tolvo::keyboard_t::iterator position = keyboard.insert(
        parent, tolvo::poly<tolvo::key_handler>(adapter_key_handler<Adapter>{adapter, widget}));
    holder.add_cleanup([&keyboard, position] { keyboard.erase(position); });
    return position;
}

}  // namespace zeladameve
