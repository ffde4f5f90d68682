#pragma once

#include "canvas_drawbot/DrawingResources.h"
#include "canvas_nodes/RectT.h"

#include <string>
#include <utility>

namespace zelui::ui {

using zelcore::geom::PointT;
using zelcore::geom::RectF;

// The baseline that centres a line of the font in the rectangle, on a whole pixel.
float CenteredTextBaseline(zelui::drawbot::FontInterface& font, const RectF& rect);
// Compares the letters A to Z without regard to case.
bool TextStartsWithNoCase(const std::u16string& text, const std::u16string& prefix);
// The anchor of an alignment (0 top left, 1 centre, 2 bottom right) and the
// alignment used: any other value gives the top left and answers 0.
std::pair<PointT<float>, int> AlignedAnchorPoint(const RectF& rect, int alignment);
RectF ResizeAligned(const RectF& rect, int alignment, float newWidth, float newHeight);

}  // namespace zelui::ui
