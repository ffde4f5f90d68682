#pragma once

#include "GdiPlus.h"
#include "canvas_drawbot/ColorRGBA.h"
#include "canvas_drawbot/Enums.h"

namespace zelui::drawbot {

// Each channel times 255, rounded halves upward, low eight bits; no clamping.
Gdiplus::ARGB toARGB(const ColorRGBA& color);

// An unknown value reports the error of its kind; where the report returns, the
// first value of the table is answered.
Gdiplus::SmoothingMode toSmoothingMode(AntiAliasPolicy policy);
AntiAliasPolicy fromSmoothingMode(Gdiplus::SmoothingMode mode);
Gdiplus::InterpolationMode toInterpolationMode(InterpolationPolicy policy);
InterpolationPolicy fromInterpolationMode(Gdiplus::InterpolationMode mode);
Gdiplus::FillMode toFillMode(FillType fillType);
Gdiplus::PixelFormat toPixelFormat(PixelFormat format);
Gdiplus::LineCap toLineCap(LineCapType cap);
LineCapType fromLineCap(Gdiplus::LineCap cap);
Gdiplus::LineJoin toLineJoin(LineJoinType join);
LineJoinType fromLineJoin(Gdiplus::LineJoin join);

}  // namespace zelui::drawbot
