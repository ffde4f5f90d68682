/*
 * Draws a rubber-band line on the desktop from an anchor to the mouse cursor and takes it away
 * again. Each drawing goes through `WithPainter`, and a line is removed by drawing it once more
 * between the same ends. The ends are therefore recorded in `lineStart_` and `lineEnd_`, with
 * `lineDrawn_` telling whether a line stands. `BeginWhip` starts the cycle, `UpdateWhip` moves the
 * line and `EndWhip` clears it.
 */
#include "canvas_controls/UI_PickWhipBase.h"

namespace zelui::ui {

namespace {

// Fractions are dropped towards zero, so 10.7 gives 10 and -0.5 gives 0; equal ends therefore hit
// equal pixels on the second drawing.
POINT truncated(const zelcore::geom::PointT<float>& p) { return {long(p.x), long(p.y)}; }

bool samePoint(const zelcore::geom::PointT<float>& a, const zelcore::geom::PointT<float>& b) {
    return a.x == b.x && a.y == b.y;
}

}  // namespace

zelcore::geom::PointT<float> UI_PickWhipBase::CursorPosition() {
    POINT cursor{};
    GetCursorPos(&cursor);
    return {float(cursor.x), float(cursor.y)};
}

// A painter already set in `painter_` is used as it is; otherwise a desktop device context is
// taken for this one call and released after it.
void UI_PickWhipBase::WithPainter(const std::function<void(WhipPainter&)>& paint) {
    if (painter_) return paint(*painter_);
    HWND desktop = GetDesktopWindow();
    HDC dc = GetWindowDC(desktop);
    WhipPainter painter(dc, desktop);
    paint(painter);
    if (dc) ReleaseDC(desktop, dc);
}

void UI_PickWhipBase::DrawWhipLine(const zelcore::geom::PointT<float>& from,
                                   const zelcore::geom::PointT<float>& to) {
    WithPainter([&](WhipPainter& painter) { painter.DrawLine(truncated(from), truncated(to)); });
}

void UI_PickWhipBase::SnapBack(bool slow) {
    const POINT anchor = truncated(GetAnchor()), cursor = truncated(CursorPosition());
    WithPainter([&](WhipPainter& painter) {
        RunSnapBack(painter, anchor, cursor, slow, [](DWORD milliseconds) { Sleep(milliseconds); });
    });
}

void UI_PickWhipBase::ResetLine() {
    lineStart_ = lineEnd_ = {0, 0};
    lineDrawn_ = false;
}

void UI_PickWhipBase::BeginWhip() {
    const zelcore::geom::PointT<float> cursor = CursorPosition(), anchor = GetAnchor();
    if (!active_) {
        DrawWhipLine(anchor, cursor);
        lineStart_ = anchor;
        lineEnd_ = cursor;
        lineDrawn_ = true;
        ShowCursor(FALSE);
        cursorHidden_ = true;
    }
    active_ = true;
    lineShown_ = true;
}

void UI_PickWhipBase::UpdateWhip() {
    if (!active_) return;
    const zelcore::geom::PointT<float> cursor = CursorPosition(), anchor = GetAnchor();
    if (samePoint(cursor, lineEnd_)) return;
    // The old line goes first, with its recorded ends, because the anchor may have moved since it
    // was drawn.
    if (lineDrawn_) DrawWhipLine(lineStart_, lineEnd_);
    DrawWhipLine(anchor, cursor);
    lineStart_ = anchor;
    lineEnd_ = cursor;
    lineDrawn_ = true;
}

void UI_PickWhipBase::EndWhip() {
    if (!active_) return;
    active_ = false;
    if (lineDrawn_) DrawWhipLine(lineStart_, lineEnd_);
    lineDrawn_ = false;
    lineShown_ = false;
    // Only the hide of `BeginWhip` is undone, so the display count stays balanced.
    if (cursorHidden_) {
        ShowCursor(TRUE);
        cursorHidden_ = false;
    }
}

}  // namespace zelui::ui
