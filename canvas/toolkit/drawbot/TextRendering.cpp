/*
 * Decides whether text may use ClearType. The longer overload only tests its arguments; the
 * shorter one reads the system's smoothing settings and passes them on, so a failed query ends in
 * false.
 */
#include "TextRendering.h"

#include <cmath>

namespace zelui::drawbot {

bool useClearType(const zelcore::geom::Matrix3x3& transform, AntiAliasPolicy policy, bool smoothing,
                  UINT smoothingType) {
    const float identity[] = {1, 0, 0, 0, 1, 0};
    // The negated <= makes a NaN element fail too. m[6] and m[7] go untested, so offsets there
    // still pass.
    for (int i = 0; i < 6; ++i)
        if (!(std::fabs(transform.m[i] - identity[i]) <= 0.001f)) return false;
    if (!(std::fabs(transform.m[8] - 1) <= 0.001f)) return false;
    return policy != AntiAliasPolicy::None && smoothing && smoothingType == FE_FONTSMOOTHINGCLEARTYPE;
}

bool useClearType(const zelcore::geom::Matrix3x3& transform, AntiAliasPolicy policy) {
    BOOL smoothing = FALSE;
    UINT type = 0;
    if (!SystemParametersInfoW(SPI_GETFONTSMOOTHING, 0, &smoothing, 0)) smoothing = FALSE;
    if (!SystemParametersInfoW(SPI_GETFONTSMOOTHINGTYPE, 0, &type, 0)) type = 0;
    return useClearType(transform, policy, smoothing != FALSE, type);
}

}  // namespace zelui::drawbot
