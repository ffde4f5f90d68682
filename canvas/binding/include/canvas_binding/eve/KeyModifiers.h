#pragma once

#include "canvas_values/PolyKeyHandler.h"

#include <cstdint>

namespace zeladameve {

// The language engine's modifier bits of a toolkit key event's modifier flags.
tolvo::modifiers_t engine_modifiers(std::uint8_t flags);

}  // namespace zeladameve
