#pragma once

#include "GdiPlus.h"

namespace zelui::drawbot {

// Whether GDI+ can widen the path with the pen on the graphics: a width not below
// zero, every point and the pen's reach finite and within the range its rasteriser
// takes in device space. Beyond it GDI+ answers ValueOverflow at best; Wine's
// widening recurses without end on non-finite points and writes through a null
// pointer when it dashes with a negative width.
bool strokeWithinRange(Gdiplus::GpGraphics* graphics, Gdiplus::GpPen* pen, Gdiplus::GpPath* path);

}  // namespace zelui::drawbot
