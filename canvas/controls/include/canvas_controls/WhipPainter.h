#pragma once

#include <windows.h>

#include <functional>

namespace zelui::ui {

// Draws the pick whip's rubber band with an inverting pen, so drawing the same
// line or curve again erases it. In production it paints on the desktop
// window's device context; tests give it a bitmap of their own.
class WhipPainter {
public:
    // `screenWindow`: screen points are mapped to its client area; null keeps them.
    WhipPainter(HDC deviceContext, HWND screenWindow);
    virtual ~WhipPainter() = default;

    virtual void DrawLine(POINT from, POINT to);
    virtual void DrawCurve(const POINT (&points)[4]);

private:
    // Selects the pen and the inverting mix for one drawing, and puts them back.
    template <typename Paint>
    void WithInvertingPen(Paint paint);
    POINT Map(POINT screen) const;

    HDC deviceContext_;
    HWND screenWindow_;
};

// How many curve steps the snap-back takes and how long each is shown.
struct SnapBackTiming {
    int steps;
    DWORD stepMilliseconds;
};

// The normal retraction, or the one slowed by Shift: ten times as many steps at
// the same pace, so the interface never freezes for long.
SnapBackTiming SnapBackTimingFor(bool slow);

// Retracts the whip from `cursor` to `anchor` as a curve that swings while it
// shortens; each step is drawn, shown for the step time and erased, so nothing
// stays on the screen. `wait` shows a step (a sleep in production).
void RunSnapBack(WhipPainter& painter, POINT anchor, POINT cursor, bool slow,
                 const std::function<void(DWORD)>& wait);

}  // namespace zelui::ui
