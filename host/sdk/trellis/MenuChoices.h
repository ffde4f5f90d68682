#pragma once

#include <cstdint>
#include <optional>

namespace trellis {

// The host draws no pop-up menu: a drop-down's menu takes the next answer a
// test queued, and a menu with none is dismissed without a choice.
void queueMenuChoice(std::int32_t index);
std::optional<std::int32_t> takeMenuChoice();
void clearMenuChoices();
std::int32_t pendingMenuChoices();

}  // namespace trellis
