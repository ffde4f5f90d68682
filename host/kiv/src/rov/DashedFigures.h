// Dashes cut from a path's figures before widening. GDI+ as Wine provides it
// ignores a pen's dash offset, so the stand-in cuts the dashes itself, as
// the host's page description does: the pattern restarts on every sub-path,
// the phase is where in the pattern each one starts, an odd pattern repeats
// with its on and off turns swapped, and every dash gets the line's caps.
#pragma once

#include "GdiPlusPaths.h"

#include <optional>
#include <vector>

namespace kivhost {

// The "on" pieces of the flattened figures as open figures of their own;
// nothing when they would be more than a widening can take. The lengths
// and the phase are in the figures' units; the lengths sum to more than 0.
std::optional<std::vector<std::vector<Gdiplus::PointF>>> cutDashes(Gdiplus::GraphicsPath& figures,
                                                                  const std::vector<float>& lengths,
                                                                  float phase, float flatness);

}  // namespace kivhost
