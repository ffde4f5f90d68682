#pragma once

#include "PathGeometry.h"
#include "kiv/kiv_rov.h"

#include <optional>

namespace kivhost {

// The outline of the stroke as a non-zero path, widened by GDI+ with a pen of
// these settings (dash lengths in drawing units); nothing when the settings
// cannot make a pen (dashes that sum to 0 or fewer than none) or the path
// has coordinates that are not finite or beyond ten million units.
std::optional<PathData> strokeOutline(const PathData& path, const ROVStrokeParams& params, float flatness);

}  // namespace kivhost
