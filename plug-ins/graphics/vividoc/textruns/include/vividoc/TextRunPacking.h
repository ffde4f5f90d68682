// A walked and placed run packed into the record the YRF writer reads: its
// text escaped for XML, its font, and the fill of the drawing call.
#pragma once

#include "vividoc/ComponentFonts.h"
#include "vividoc/TextRunAttributes.h"
#include "vividoc/TextRunPlacement.h"
#include "vividoc/TextRunWalk.h"
#include "vividoc/VividocPort.h"

namespace vividoc {

struct RunFill {
    float red = 0, green = 0, blue = 0;
    float alpha = 1;
};

// The state's alpha, times the fill paint's own alpha when the paint is a
// constant colour.
double GetEffectiveAlpha(VividocPort::GState* gs);
// The fill paint's constant colour (black for any other paint) and the
// effective alpha.
RunFill FillOf(VividocPort::GState* gs);

TextRunAttributes PackTextRun(const WalkedRun& run, const TextRunPlacement& placement, const TSString& face,
                              double size, RunFontStyle style, const RunFill& fill);

}  // namespace vividoc
