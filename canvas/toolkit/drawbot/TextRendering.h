#pragma once

#include "canvas_drawbot/Enums.h"
#include "canvas_nodes/Matrix3x3.h"

#include <windows.h>

namespace zelui::drawbot {

// ClearType only for text that is not scaled, rotated or skewed (within 0.001), on
// an anti-aliased surface, with font smoothing on and of the ClearType kind.
bool useClearType(const zelcore::geom::Matrix3x3& transform, AntiAliasPolicy policy, bool smoothing,
                  UINT smoothingType);

// The same decision with the system's own font smoothing settings.
bool useClearType(const zelcore::geom::Matrix3x3& transform, AntiAliasPolicy policy);

}  // namespace zelui::drawbot
