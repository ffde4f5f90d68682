#pragma once

#include "canvas_drawbot/ColorRGBA.h"

#include <windows.h>

namespace zelui::utility {

// Red, green and blue scaled to 255 and rounded, halves upward, within 0 to 255; alpha
// is dropped.
COLORREF ColorToCOLORREF(const zelui::drawbot::ColorRGBA& color);

}  // namespace zelui::utility
