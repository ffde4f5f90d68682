/*
 * Collects path commands, in twips, as segments grouped into subpaths, and later writes them as
 * shape records. Drawing calls end in append, which stores the segment, moves the current point
 * and grows the bounds. Curves are handed down from CurveTo to QuadTo to LineTo as they prove
 * straight. Write emits the fill first, then for each subpath its line style followed by its
 * segments, with currentTagShape_ pointing to the target for the fill's use.
 */
#include "swf/SwfOutline.h"

#include "CubicApproximation.h"
#include "swf/ColorByte.h"
#include "swf/OutOfMemory.h"
#include "swf/RoundToTwips.h"
#include "swf/TagShape.h"

#include <algorithm>
#include <cmath>

namespace swf {
namespace {

// Widths above zero that would round to no line at all are raised to one twip.
constexpr float kThinnestLine = 0.05f;
constexpr double kLargestWidth = 0xFFFF;  // twips, the width field's range
// A quadratic whose end lies closer than this to the line through its start and control is drawn
// straight.
constexpr double kFlatness = 1.0;

SwfPoint rounded(SwfPoint point) { return {RoundToTwips(point.x), RoundToTwips(point.y)}; }

// Converts drawing units to twips, held within 0 to 65535: 2.5 gives 50, and 0.01 is raised to
// 0.05 and gives 1. The negated comparison also sends a NaN result to 0.
uint16_t widthTwips(float width) {
    if (width > 0 && width <= kThinnestLine) width = kThinnestLine;
    const double twips = RoundToTwips(static_cast<double>(width) * 20);
    if (!(twips > 0)) return 0;
    return static_cast<uint16_t>(std::min(twips, kLargestWidth));
}

// Join and cap codes outside the format's three values would write a style no reader accepts;
// they fall back to round.
uint32_t knownCode(int32_t code) { return code >= 0 && code <= 2 ? static_cast<uint32_t>(code) : 0; }

// Drops a perpendicular from the end onto the line through start and control and measures it. With
// start (0,0), control (100,0) and end (200,0.5), t is -1, the foot is (200,0) and the distance
// 0.5, so it is flat. When start and control coincide there is no line to measure against, and the
// curve is kept.
bool isFlat(SwfPoint start, SwfPoint control, SwfPoint end) {
    const double ux = start.x - control.x, uy = start.y - control.y;
    const double squared = ux * ux + uy * uy;
    if (squared == 0) return false;
    const double t = (ux * (end.x - control.x) + uy * (end.y - control.y)) / squared;
    const SwfPoint foot{control.x + t * ux, control.y + t * uy};
    return std::hypot(end.x - foot.x, end.y - foot.y) < kFlatness;
}

}  // namespace

// Lets drawing begin without a SetLineStyle call; the subpath made here then has no line style.
SwfSubPath& SwfOutline::currentSubPath() {
    if (!currentSubPath_) NewSubPath();
    return *currentSubPath_;
}

void SwfOutline::NewSubPath() {
    ReportingOutOfMemory(this, [&] {
        ReserveOneMore(subPaths_);
        subPaths_.push_back(std::make_unique<SwfSubPath>());
    });
    // The raw pointer survives growth of the vector, since each subpath is its own heap object.
    currentSubPath_ = subPaths_.back().get();
}

// A line style applies to a whole subpath, so setting one starts a new subpath. The outline keeps
// its own copy, which Close may mark as closed without touching the caller's style. Null starts a
// subpath without a line.
void SwfOutline::SetLineStyle(const SwfLineStyle* style) {
    std::unique_ptr<SwfLineStyle> copy;
    if (style) copy = ReportingOutOfMemory(this, [&] { return std::make_unique<SwfLineStyle>(*style); });
    NewSubPath();
    currentSubPath_->lineStyle = std::move(copy);
}

void SwfOutline::SetFill(const SwfFillStyle& fill) { fill_ = SwfFillStyle::Clone(fill); }

void SwfOutline::append(std::unique_ptr<SwfSegment> segment) {
    SwfSubPath& subPath = currentSubPath();
    ReportingOutOfMemory(this, [&] { subPath.segments.push_back(std::move(segment)); });
    const SwfPoint end = subPath.segments.back()->EndPoint();
    subPath.lastPoint = end;
    currentPoint_ = end;
    growBounds(end);
}

void SwfOutline::growBounds(SwfPoint point) {
    const SwfLineStyle* style = currentSubPath_ ? currentSubPath_->lineStyle.get() : nullptr;
    const float halfWidth = style ? style->width * 20.0f * 0.5f : 0.0f;
    bounds_.xMin = std::trunc(std::min(bounds_.xMin, point.x - halfWidth));
    bounds_.yMin = std::trunc(std::min(bounds_.yMin, point.y - halfWidth));
    bounds_.xMax = std::trunc(std::max(bounds_.xMax, point.x + halfWidth));
    bounds_.yMax = std::trunc(std::max(bounds_.yMax, point.y + halfWidth));
}

void SwfOutline::MoveTo(bool glyphStart, double x, double y) {
    const SwfPoint target{x, y};
    append(ReportingOutOfMemory(this, [&] { return std::make_unique<SwfDisplacement>(target, glyphStart); }));
    subPathStart_ = target;
}

void SwfOutline::LineTo(double x, double y) {
    const SwfPoint end{x, y};
    // Lines of no length are dropped, so Close adds no segment when the path is already back at
    // its start.
    if (end == currentPoint_) return;
    append(
        ReportingOutOfMemory(this, [&] { return std::make_unique<SwfStraightSegment>(currentPoint_, end); }));
}

void SwfOutline::QuadTo(double cx, double cy, double x, double y) {
    const SwfPoint control{cx, cy};
    const SwfPoint end{x, y};
    if (isFlat(currentPoint_, control, end)) {
        LineTo(x, y);
        return;
    }
    append(ReportingOutOfMemory(
        this, [&] { return std::make_unique<SwfCurveSegment>(currentPoint_, end, control); }));
}

void SwfOutline::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3, double tolerance) {
    const Cubic cubic{currentPoint_, {x1, y1}, {x2, y2}, {x3, y3}};
    if (PointOnChord(cubic.p1, cubic.p0, cubic.p3) && PointOnChord(cubic.p2, cubic.p0, cubic.p3)) {
        LineTo(x3, y3);
        return;
    }
    ApproximateCubic(cubic, tolerance, [&](const AcceptedPiece& piece) {
        // LineTo and QuadTo start from currentPoint_, which is the rounded end of the piece
        // before, so rounding leaves no gaps between pieces.
        const SwfPoint end = rounded(piece.cubic.p3);
        if (piece.straight) {
            LineTo(end.x, end.y);
            return;
        }
        const SwfPoint control = rounded(piece.control);
        QuadTo(control.x, control.y, end.x, end.y);
    });
}

void SwfOutline::Close() {
    LineTo(subPathStart_.x, subPathStart_.y);
    // The flag goes into the stored copy and reaches the file only in Write, so closing after the
    // segments were added still takes effect.
    if (closesLineStyles_ && currentSubPath_ && currentSubPath_->lineStyle)
        currentSubPath_->lineStyle->closed = 1;
}

void SwfOutline::writeLineStyle(TagShape& tagShape, const SwfLineStyle& style) const {
    TagLineStyle* record = nullptr;
    if (closesLineStyles_) {
        auto& extended = tagShape.NewLineStyle2();
        extended.join = knownCode(style.join);
        extended.cap = knownCode(style.cap);
        extended.miterLimit = style.miterLimit;
        extended.closed = style.closed != 0;
        extended.pixelHinting = style.pixelHinting != 0;
        record = &extended;
    } else {
        record = &tagShape.NewLineStyle();
    }
    record->width = widthTwips(style.width);
    record->color.red = ColorByte(style.red);
    record->color.green = ColorByte(style.green);
    record->color.blue = ColorByte(style.blue);
    record->color.alpha = ColorByte(style.alpha);
}

void SwfOutline::Write(TagShape& tagShape) {
    currentTagShape_ = &tagShape;
    if (fill_) fill_->Write(*this);
    for (const auto& subPath : subPaths_) {
        if (subPath->lineStyle) {
            writeLineStyle(tagShape, *subPath->lineStyle);
            auto& change = tagShape.NewChangeRecord();
            change.flags |= TagChangeRecord::kLineStyle;
            // The style was appended just above, so the array's size is its index, counted from 1.
            change.lineStyle = static_cast<int32_t>(tagShape.lineStyles->styles.size());
        }
        for (const auto& segment : subPath->segments) segment->WriteRecords(tagShape);
    }
    currentTagShape_ = nullptr;
}

// Gives one string per subpath in drawing units, each segment followed by a space: a move to twips
// (20,40) and a line to (60,80) give "M 1,2 L 3,4 ".
std::vector<std::string> SwfOutline::PathStrings() const {
    return ReportingOutOfMemory(this, [&] {
        std::vector<std::string> paths;
        paths.reserve(subPaths_.size());
        for (const auto& subPath : subPaths_) {
            std::string path;
            for (const auto& segment : subPath->segments) path += segment->PathString() + " ";
            paths.push_back(std::move(path));
        }
        return paths;
    });
}

}  // namespace swf
