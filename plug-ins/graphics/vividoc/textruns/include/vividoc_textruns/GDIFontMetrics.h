// A font's ascent and descent as Windows lays text out with it, so a live
// text run's box matches the glyphs a reader draws.
#pragma once

#include <windows.h>

namespace vividoc {

// Ascent and descent (both positive) at the size in points: from the
// outline metrics of the font made 1024 units high and scaled, else from the
// text metrics of the font made at the size. False when GDI gives neither.
bool GetGDIFontAscentDescent(const LOGFONTW& font, double size, double& ascent, double& descent);

}  // namespace vividoc
