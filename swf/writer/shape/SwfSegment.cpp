#include "swf/SwfSegment.h"

#include "swf/OutOfMemory.h"
#include "swf/RoundToTwips.h"
#include "swf/TagShape.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>

namespace swf {
namespace {

// The most one edge record carries per axis: its deltas are at most 17 bits wide.
constexpr int64_t kLongestDelta = 65535;

std::string pointText(SwfPoint point) {
    char text[64];
    std::snprintf(text, sizeof text, "%g,%g", point.x / 20, point.y / 20);
    return ReportingOutOfMemory(nullptr, [&] { return std::string(text); });
}

std::string pathText(const char* command, std::initializer_list<SwfPoint> points) {
    return ReportingOutOfMemory(nullptr, [&] {
        std::string text = command;
        for (SwfPoint point : points) text += " " + pointText(point);
        return text;
    });
}

int64_t delta(double from, double to) { return static_cast<int64_t>(to - from); }

bool fitsOneEdge(int64_t value) { return value >= -kLongestDelta && value <= kLongestDelta; }

// Takes whole steps of the longest delta off `remaining`, writing each as its own edge.
template <typename WriteStep>
void writeLongSteps(int64_t& remaining, WriteStep writeStep) {
    while (!fitsOneEdge(remaining)) {
        const int64_t step = remaining > 0 ? kLongestDelta : -kLongestDelta;
        writeStep(static_cast<int32_t>(step));
        remaining -= step;
    }
}

SwfPoint midpoint(SwfPoint a, SwfPoint b) {
    return {RoundToTwips((a.x + b.x) / 2), RoundToTwips((a.y + b.y) / 2)};
}

// A quadratic whose deltas do not fit one record is halved (de Casteljau, points rounded to whole
// twips) until every piece fits; the pieces still meet exactly at whole-twip points.
void writeCurve(TagShape& shape, SwfPoint start, SwfPoint control, SwfPoint end) {
    const int64_t values[] = {delta(start.x, control.x), delta(start.y, control.y), delta(control.x, end.x),
                              delta(control.y, end.y)};
    bool fits = true;
    for (int64_t value : values) fits = fits && fitsOneEdge(value);
    if (fits) {
        shape.NewCurveRecord().SetCurve(static_cast<int32_t>(values[0]), static_cast<int32_t>(values[1]),
                                        static_cast<int32_t>(values[2]), static_cast<int32_t>(values[3]));
        return;
    }
    const SwfPoint firstControl = midpoint(start, control);
    const SwfPoint secondControl = midpoint(control, end);
    const SwfPoint middle = {RoundToTwips((start.x + 2 * control.x + end.x) / 4),
                             RoundToTwips((start.y + 2 * control.y + end.y) / 4)};
    writeCurve(shape, start, firstControl, middle);
    writeCurve(shape, middle, secondControl, end);
}

}  // namespace

void SwfDisplacement::WriteRecords(TagShape& shape) const {
    auto& change = shape.NewChangeRecord();
    change.SetMoveTo(static_cast<int32_t>(target.x), static_cast<int32_t>(target.y));
    if (!glyphStart) return;
    change.glyphMarker = true;
    change.flags |= TagChangeRecord::kFillStyle1 | TagChangeRecord::kLineStyle;
    change.fillStyle1 = 1;
}

std::string SwfDisplacement::PathString() const { return pathText("M", {target}); }

void SwfDisplacement::Translate(double dx, double dy) {
    target.x += dx;
    target.y += dy;
}

// Long lines go out as whole steps of 65535: horizontal ones first, then vertical ones, then the
// rest as one edge.
void SwfStraightSegment::WriteRecords(TagShape& shape) const {
    int64_t dx = delta(start.x, end.x);
    int64_t dy = delta(start.y, end.y);
    auto horizontal = [&](int32_t step) { shape.NewStraightRecord().SetHorizontal(step); };
    auto vertical = [&](int32_t step) { shape.NewStraightRecord().SetVertical(step); };
    if (dx == 0) {
        writeLongSteps(dy, vertical);
        vertical(static_cast<int32_t>(dy));
        return;
    }
    writeLongSteps(dx, horizontal);
    if (dy == 0) {
        horizontal(static_cast<int32_t>(dx));
        return;
    }
    writeLongSteps(dy, vertical);
    shape.NewStraightRecord().SetLine(static_cast<int32_t>(dx), static_cast<int32_t>(dy));
}

std::string SwfStraightSegment::PathString() const { return pathText("L", {end}); }

void SwfStraightSegment::Translate(double dx, double dy) {
    start = {start.x + dx, start.y + dy};
    end = {end.x + dx, end.y + dy};
}

void SwfCurveSegment::WriteRecords(TagShape& shape) const { writeCurve(shape, start, control, end); }

std::string SwfCurveSegment::PathString() const { return pathText("Q", {control, end}); }

void SwfCurveSegment::Translate(double dx, double dy) {
    start = {start.x + dx, start.y + dy};
    end = {end.x + dx, end.y + dy};
    control = {control.x + dx, control.y + dy};
}

}  // namespace swf
