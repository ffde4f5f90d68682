#pragma once

// The rows of a state list box: always the normal, rollover and click
// states, each row made once from the list's row view and kept while the
// list lives; the list's texts are the rows' names.
#include "lintel/ITSUnknown.h"

#include <cstdint>

namespace knobwell {

// Shows the three rows when the selection is or can become a button, with
// the active state's row selected; empties the list otherwise.
void RebuildStateRows(ITSUnknown* list);
// Shows the eye of the row as the state's enabled flag and the state rules
// say.
void UpdateStateEye(std::int32_t state, ITSUnknown* row);

}  // namespace knobwell
