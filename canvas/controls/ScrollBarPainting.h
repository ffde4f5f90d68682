#pragma once

#include "canvas_controls/ThemedPrimitives.h"

namespace zelui::ui {

// A one-unit line between two points in a theme colour.
void StrokeThemeLine(Drawbot& drawbot, PointT<float> from, PointT<float> to, ColorID color);

// The groove of a scroll bar over its whole bounds; an inactive vertical bar
// has no top and bottom lines.
void PaintScrollBarTrack(Drawbot& drawbot, const RectF& bounds, bool inactive, bool horizontal);

}  // namespace zelui::ui
