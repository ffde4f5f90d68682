#pragma once

#include "GdiPlus.h"

#include <cstdint>

namespace zelui::drawbot {

// Whether GDI+ can widen the path with the pen on the graphics: a width not below
// zero, every point and the pen's reach finite and within the range its rasteriser
// takes in device space. Beyond it GDI+ answers ValueOverflow at best; Wine's
// widening recurses without end on non-finite points and writes through a null
// pointer when it dashes with a negative width.
bool strokeWithinRange(Gdiplus::GpGraphics* graphics, Gdiplus::GpPen* pen, Gdiplus::GpPath* path);

// Whether GDI+ can fill the path on the graphics, or clip to it: every point finite
// and within the rasteriser's range in device space. Wine's GDI+ hands points past
// it to the platform's region code as wrapped integers, where they can end the
// process with a division trap.
bool fillWithinRange(Gdiplus::GpGraphics* graphics, Gdiplus::GpPath* path);

// The same for text of `length` characters at `fontSize` laid out in `layout`: its
// glyphs, blended in device space, must land within the rasteriser's range, which
// Wine's GDI+ does not check before it blends, and its em must stand at least half
// a device pixel tall; a flatter text leaves no mark.
bool textWithinRange(Gdiplus::GpGraphics* graphics, float fontSize, std::int32_t length,
                     const Gdiplus::RectF& layout);

}  // namespace zelui::drawbot
