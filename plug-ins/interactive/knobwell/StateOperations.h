#pragma once

// The state operations the Buttons panel's state list, its buttons and its drop
// targets run on the selected button: given the states chosen in the list.
#include "lintel/ICommand.h"

#include <cstdint>
#include <vector>

namespace knobwell {

// Every chosen state exists and is optional, and the button's states may be
// edited; false without a front document or with nothing chosen.
bool CanDeleteStates(const std::vector<std::int32_t>& states);
// Deletes the optional ones among the chosen states as one undo step "Delete
// States" (a required state is skipped); 0 when nothing was done.
ErrorCode DeleteStates(const std::vector<std::int32_t>& states);
bool AnyStateHasContent(const std::vector<std::int32_t>& states);
// The button has a free state slot.
bool CanAddState();
// Adds the next free state as one undo step "New State" and shows it.
ErrorCode AddState();
// One new, empty state per chosen state while slots are free; always 0: the
// new states take no content of the chosen ones.
ErrorCode DuplicateStates(const std::vector<std::int32_t>& states);

}  // namespace knobwell
