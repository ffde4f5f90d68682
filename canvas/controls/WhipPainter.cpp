/*
 * Draws lines and curves in an inverting mode, so that drawing the same shape a second time erases
 * it without a saved background. RunSnapBack builds on this to animate a curve shrinking from the
 * cursor back to the anchor, drawing and erasing it at each step.
 */
#include "canvas_controls/WhipPainter.h"

#include <cmath>

namespace zelui::ui {

namespace {

constexpr int kWhipPenWidth = 3;

}  // namespace

WhipPainter::WhipPainter(HDC deviceContext, HWND screenWindow)
    : deviceContext_(deviceContext), screenWindow_(screenWindow) {}

// Points arrive in screen coordinates and are converted only if a window was given.
POINT WhipPainter::Map(POINT screen) const {
    if (screenWindow_) ScreenToClient(screenWindow_, &screen);
    return screen;
}

template <typename Paint>
void WhipPainter::WithInvertingPen(Paint paint) {
    if (!deviceContext_) return;
    HPEN pen = CreatePen(PS_GEOMETRIC, kWhipPenWidth, GetSysColor(COLOR_HOTLIGHT));
    if (!pen) return;
    HGDIOBJ old = SelectObject(deviceContext_, pen);
    // This mode stores NOT (pixel XOR pen), which undoes itself: pixel 0x5a with pen 0x0f becomes
    // 0xaa, and a second pass gives 0x5a again.
    const int oldMix = SetROP2(deviceContext_, R2_NOTXORPEN);
    paint();
    SetROP2(deviceContext_, oldMix);
    // The pen must leave the device context before it is deleted, as GDI does not delete a
    // selected pen.
    SelectObject(deviceContext_, old);
    DeleteObject(pen);
}

void WhipPainter::DrawLine(POINT from, POINT to) {
    const POINT a = Map(from), b = Map(to);
    WithInvertingPen([&] {
        MoveToEx(deviceContext_, a.x, a.y, nullptr);
        LineTo(deviceContext_, b.x, b.y);
    });
}

void WhipPainter::DrawCurve(const POINT (&points)[4]) {
    POINT mapped[4];
    for (int i = 0; i < 4; ++i) mapped[i] = Map(points[i]);
    WithInvertingPen([&] { PolyBezier(deviceContext_, mapped, 4); });
}

SnapBackTiming SnapBackTimingFor(bool slow) { return slow ? SnapBackTiming{120, 16} : SnapBackTiming{12, 16}; }

void RunSnapBack(WhipPainter& painter, POINT anchor, POINT cursor, bool slow,
                 const std::function<void(DWORD)>& wait) {
    const SnapBackTiming timing = SnapBackTimingFor(slow);
    POINT points[4] = {anchor, cursor, cursor, cursor};
    for (int i = 0; i < timing.steps; ++i) {
        const double fraction = double(i) / timing.steps;
        // Squaring makes the motion start slowly and speed up: step 6 of 12 has covered only a
        // quarter of the way.
        const double t = fraction * fraction;
        painter.DrawCurve(points);
        if (wait) wait(timing.stepMilliseconds);
        // Erases the curve, so it has to run before the points change.
        painter.DrawCurve(points);
        points[3] = {long((1 - t) * cursor.x + t * anchor.x), long((1 - t) * cursor.y + t * anchor.y)};
        // The swing follows one full sine wave, and the two control points lie on opposite sides
        // of the midpoint. The curve therefore bends into an S, straightens at t 0.5 and bends the
        // other way.
        const double swing = std::sin(t * 2 * 3.14159);
        const long dy = (points[3].y - anchor.y) / -2, dx = (points[3].x - anchor.x) / 2;
        const long mx = (points[3].x + anchor.x) / 2, my = (points[3].y + anchor.y) / 2;
        points[2] = {mx + long(swing * dy), my + long(swing * dx)};
        points[1] = {mx - long(swing * dy), my - long(swing * dx)};
    }
}

}  // namespace zelui::ui
