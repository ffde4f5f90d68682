/*
 * Builds a GDI+ path from moves, lines, curves, rectangles and arcs. The public forms convert
 * whole coordinates to float or clear integral_, then share the private helpers. GDI+ has no pen
 * position, so current_ carries the end of one segment into the start of the next, start_ keeps
 * where the figure began, and justMoved_ tells that a move has added no segment yet.
 */
#include "OSPathInterface.h"

#include "DrawbotErrorReport.h"

namespace zelui::drawbot {
namespace {

PointT<float> toFloat(const PointT<long>& point) {
    return {static_cast<float>(point.x), static_cast<float>(point.y)};
}

}  // namespace

OSPathInterface::OSPathInterface() {
    Gdiplus::GpPath* path = nullptr;
    checkStatus(gdip::GdipCreatePath(Gdiplus::FillModeWinding, &path));
    path_.reset(path);
}

void OSPathInterface::MoveTo(const PointT<long>& point) { moveTo(toFloat(point)); }
void OSPathInterface::MoveTo(const PointT<float>& point) {
    // The mark is never set back, so one float call makes the whole path non-integral, even for
    // whole values.
    integral_ = false;
    moveTo(point);
}
void OSPathInterface::LineTo(const PointT<long>& point) { lineTo(toFloat(point)); }
void OSPathInterface::LineTo(const PointT<float>& point) {
    integral_ = false;
    lineTo(point);
}
void OSPathInterface::CurveTo(const PointT<long>& control1, const PointT<long>& control2,
                              const PointT<long>& end) {
    curveTo(toFloat(control1), toFloat(control2), toFloat(end));
}
void OSPathInterface::CurveTo(const PointT<float>& control1, const PointT<float>& control2,
                              const PointT<float>& end) {
    integral_ = false;
    curveTo(control1, control2, end);
}
void OSPathInterface::AddRect(const RectT<long>& rect) {
    addRect({static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.width),
             static_cast<float>(rect.height)});
}
void OSPathInterface::AddRect(const RectT<float>& rect) {
    integral_ = false;
    addRect(rect);
}

// A figure that a later move ends is always closed; the last one stays open unless
// ClosePath is called.
void OSPathInterface::moveTo(const PointT<float>& point) {
    // After a move there is no open segment to close, so a run of moves keeps just the last point.
    if (!justMoved_) checkStatus(gdip::GdipClosePathFigure(path_.get()));
    justMoved_ = true;
    start_ = current_ = point;
}

void OSPathInterface::lineTo(const PointT<float>& point) {
    checkStatus(gdip::GdipAddPathLine(path_.get(), current_.x, current_.y, point.x, point.y));
    current_ = point;
    justMoved_ = false;
}

void OSPathInterface::curveTo(const PointT<float>& control1, const PointT<float>& control2,
                              const PointT<float>& end) {
    checkStatus(gdip::GdipAddPathBezier(path_.get(), current_.x, current_.y, control1.x, control1.y,
                                        control2.x, control2.y, end.x, end.y));
    current_ = end;
    justMoved_ = false;
}

void OSPathInterface::addRect(const RectT<float>& rect) {
    checkStatus(gdip::GdipAddPathRectangle(path_.get(), rect.x, rect.y, rect.width, rect.height));
    start_ = current_ = {rect.x, rect.y};
    justMoved_ = false;
}

// Right after a move the figure starts at the centre, so an arc makes a pie wedge.
void OSPathInterface::AddArc(const PointT<float>& centre, float radius, float startAngle, float sweepAngle) {
    integral_ = false;
    // The line of no length puts the centre into the path, and GDI+ then joins it to the arc's
    // start.
    if (justMoved_) checkStatus(gdip::GdipAddPathLine(path_.get(), centre.x, centre.y, centre.x, centre.y));
    // GDI+ takes the arc's bounding box, so centre (50, 50) with radius 10 becomes x 40, y 40 and
    // size 20.
    checkStatus(gdip::GdipAddPathArc(path_.get(), centre.x - radius, centre.y - radius, 2 * radius,
                                     2 * radius, startAngle, sweepAngle));
    Gdiplus::GpPointF last{};
    // The arc's end is computed by GDI+, so it is read back; if that fails, current_ stays where
    // it was.
    if (gdip::GdipGetPathLastPoint(path_.get(), &last) == Gdiplus::Ok) current_ = {last.X, last.Y};
    justMoved_ = false;
}

void OSPathInterface::ClosePath() {
    checkStatus(gdip::GdipClosePathFigure(path_.get()));
    // A line drawn next opens a new figure at the old start, as GDI+ sees the closed one as
    // finished.
    current_ = start_;
    justMoved_ = false;
}

}  // namespace zelui::drawbot
