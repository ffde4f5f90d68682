/*
 * Holds one queue of menu answers shared by the whole process, taken in the order they were added;
 * taking from an empty queue gives nullopt rather than waiting.
 */
#include "MenuChoices.h"

#include <deque>

namespace trellis {
namespace {

std::deque<std::int32_t>& choices() {
    static std::deque<std::int32_t> queued;
    return queued;
}

}  // namespace

void queueMenuChoice(std::int32_t index) { choices().push_back(index); }

std::optional<std::int32_t> takeMenuChoice() {
    if (choices().empty()) return std::nullopt;
    const std::int32_t index = choices().front();
    choices().pop_front();
    return index;
}

void clearMenuChoices() { choices().clear(); }

std::int32_t pendingMenuChoices() { return static_cast<std::int32_t>(choices().size()); }

}  // namespace trellis
