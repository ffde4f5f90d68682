#include "canvas_binding/eve/KeyModifiers.h"

#include "canvas_keyboard/KeyboardT.h"

namespace zeladameve {

tolvo::modifiers_t engine_modifiers(std::uint8_t flags) {
    struct Mapping {
        std::uint8_t flag;
        tolvo::modifiers_t bits;
    };
    static constexpr Mapping mappings[] = {{0x01, 0x30}, {0x02, 0x03}, {0x04, 0x80}, {0x08, 0x40}, {0x10, 0x0C}};
    tolvo::modifiers_t bits = 0;
    for (const Mapping& mapping : mappings)
        if (flags & mapping.flag) bits |= mapping.bits;
    return bits;
}

void offer_key_to_handlers(zelui::ui::KeyboardEvent& event, zelui::ui::UI_Node* window) {
    using zelui::ui::kKeyDown;
    if (event.kind != kKeyDown && event.kind != zelui::ui::kKeyUp) return;
    // The views' handlers know keys by their signed virtual key (13 Return, -13
    // keypad Enter, 27 Escape), not by the toolkit's own key codes.
    tolvo::keyboard_t::get().dispatch(static_cast<std::uint16_t>(event.virtualKey), event.kind == kKeyDown,
                                      engine_modifiers(event.modifiers), tolvo::any_regular_t(window));
}

}  // namespace zeladameve
