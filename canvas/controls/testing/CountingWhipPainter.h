#pragma once

#include "canvas_controls/WhipPainter.h"

namespace controls_testing {

// A whip painter that counts the snap-back's curves while drawing them.
class CountingWhipPainter : public zelui::ui::WhipPainter {
public:
    using WhipPainter::WhipPainter;
    void DrawCurve(const POINT (&points)[4]) override {
        ++curves;
        WhipPainter::DrawCurve(points);
    }
    int curves = 0;
};

}  // namespace controls_testing
