// A walked and placed run packed into the record the YRF writer reads: its
// text escaped for XML, its font, and the fill of the drawing call.
#pragma once

#include "vividoc_capture/VividocPort.h"
#include "vividoc_textruns/ComponentFonts.h"
#include "vividoc_textruns/TextRunAttributes.h"
#include "vividoc_textruns/TextRunPlacement.h"
#include "vividoc_textruns/TextRunWalk.h"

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
