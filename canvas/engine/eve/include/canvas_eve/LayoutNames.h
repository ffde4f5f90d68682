#pragma once

#include "canvas_eve/LayoutRecords.h"
#include "canvas_values/Forward.h"

#include <optional>

namespace tolvo {
inline namespace version_1 {

// The alignment and placement kinds by name ("align_left", "place_row", ...);
// nothing for a name outside the table. The tables are sorted on first use.
std::optional<AlignmentKind> findAlignmentName(name_t name);
std::optional<PlacementKind> findPlacementName(name_t name);

}  // namespace version_1
}  // namespace tolvo
