#pragma once

#include "GdiPlus.h"

#include <cstdint>

namespace zelui::drawbot {

// Text that passed the Latin check is drawn from the font's glyphs directly, as
// runs between its zero characters (which are skipped), each at an origin moved
// on by the runs before it: right for horizontal text, down for vertical text.
// The first failing status stops the runs and is answered.

// The rectangle at `origin` of the runs' summed advance and their largest extent
// across it.
Gdiplus::GpStatus measureDriverRuns(Gdiplus::GpGraphics* graphics, Gdiplus::GpFont* font, const wchar_t* text,
                                    std::int32_t length, INT options, Gdiplus::PointF origin,
                                    Gdiplus::RectF& bounds);

// `origin` is on the baseline of the first run.
Gdiplus::GpStatus drawDriverRuns(Gdiplus::GpGraphics* graphics, Gdiplus::GpFont* font,
                                 Gdiplus::GpBrush* brush, const wchar_t* text, std::int32_t length,
                                 INT options, Gdiplus::PointF origin);

// The width of a line of text on `graphics`: driver-string runs when the Latin
// check lets it, otherwise GDI+'s typographic string layout.
Gdiplus::GpStatus measureLineWidth(Gdiplus::GpGraphics* graphics, Gdiplus::GpFont* font, const wchar_t* text,
                                   std::int32_t length, float& width);

}  // namespace zelui::drawbot
