#pragma once

#include "canvas_nodes/InputEvents.h"
#include "canvas_nodes/UI_Node.h"
#include "canvas_values/PolyKeyHandler.h"

#include <cstdint>

namespace zeladameve {

// The language engine's modifier bits of a toolkit key event's modifier flags.
tolvo::modifiers_t engine_modifiers(std::uint8_t flags);

// Offers a key-down or key-up to the process's key handlers, which know their
// window by its node pointer; other events and the handlers' answer are ignored.
void offer_key_to_handlers(zelui::ui::KeyboardEvent& event, zelui::ui::UI_Node* window);

}  // namespace zeladameve
