#include "StrokeRange.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

namespace zelui::drawbot {
namespace {

// The rasteriser's fixed-point coordinates hold 2^23 device pixels either way.
constexpr double kLimit = 8388608.0;

// More dashes than this along one stroke is no pattern anyone can see, and GDI+
// would spend minutes and gigabytes making them.
constexpr double kMaxDashes = 1e5;

bool inRange(double value) { return std::isfinite(value) && std::fabs(value) <= kLimit; }

// `length` bounds the path's device length from above (the control polygon of
// every curve is longer than the curve); a dash is its length times `unit`.
bool dashCountWithinRange(Gdiplus::GpPen* pen, double length, double unit) {
    INT count = 0;
    if (gdip::GdipGetPenDashCount(pen, &count) != Gdiplus::Ok) return false;
    if (count < 1) return true;
    std::vector<float> dashes(count);
    if (gdip::GdipGetPenDashArray(pen, dashes.data(), count) != Gdiplus::Ok) return false;
    double period = 0;
    for (const float dash : dashes) period += double(dash);
    period *= unit;
    return period > 0 && length / period * count <= kMaxDashes;
}

// The world transform's elements, when every one is finite. Their size is no
// measure of the figure: a translation far past the range brings a figure drawn as
// far the other way back onto the surface; only the points it maps are judged.
bool readTransform(Gdiplus::GpGraphics* graphics, float (&m)[6]) {
    Gdiplus::GpMatrix* raw = nullptr;
    if (gdip::GdipCreateMatrix(&raw) != Gdiplus::Ok) return false;
    gdip::MatrixPtr matrix(raw);
    if (gdip::GdipGetWorldTransform(graphics, matrix.get()) != Gdiplus::Ok ||
        gdip::GdipGetMatrixElements(matrix.get(), m) != Gdiplus::Ok)
        return false;
    return std::all_of(std::begin(m), std::end(m), [](float element) { return std::isfinite(element); });
}

double scaleOf(const float (&m)[6]) {
    return std::fabs(double(m[0])) + std::fabs(double(m[1])) + std::fabs(double(m[2])) +
           std::fabs(double(m[3]));
}

// GDI rounds a font's device height to whole pixels and makes one that rounds to
// none at its default height instead, widened by the transform's width over the
// height it asked for: text flattened below half a pixel comes out as a line of
// default height stretched far past the rasteriser's range, where it should
// leave no mark.
constexpr double kLeastEmHeight = 0.5;

// GDI+ finds the transform's scale as the distance between mapped points, each
// held in single precision, so a translation far larger than the scale blurs it
// by a unit in the last place of the larger of the two; this allows four.
constexpr double kSinglePrecisionBlur = 1.0 / (1 << 21);

// How tall an upright world unit is on the device, at the least GDI+ can find it.
double leastUprightScale(const float (&m)[6]) {
    const double blur = (std::fabs(double(m[2])) + std::fabs(double(m[3])) + std::fabs(double(m[4])) +
                         std::fabs(double(m[5]))) *
                        kSinglePrecisionBlur;
    return std::hypot(double(m[2]), double(m[3])) - blur;
}

bool mappedInRange(const float (&m)[6], double px, double py, double reach) {
    const double x = m[0] * px + m[2] * py + m[4];
    const double y = m[1] * px + m[3] * py + m[5];
    return inRange(std::fabs(x) + reach) && inRange(std::fabs(y) + reach);
}

// The length of the path's control polygon mapped by `m`, when every mapped point
// lies `reach` within range.
std::optional<double> mappedLengthWithinRange(const float (&m)[6], Gdiplus::GpPath* path, double reach) {
    INT count = 0;
    if (gdip::GdipGetPointCount(path, &count) != Gdiplus::Ok || count < 0) return std::nullopt;
    std::vector<Gdiplus::GpPointF> points(count);
    if (count > 0 && gdip::GdipGetPathPoints(path, points.data(), count) != Gdiplus::Ok) return std::nullopt;
    double length = 0, lastX = 0, lastY = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const double x = m[0] * double(points[i].X) + m[2] * double(points[i].Y) + m[4];
        const double y = m[1] * double(points[i].X) + m[3] * double(points[i].Y) + m[5];
        if (!inRange(std::fabs(x) + reach) || !inRange(std::fabs(y) + reach)) return std::nullopt;
        if (i > 0) length += std::hypot(x - lastX, y - lastY);
        lastX = x, lastY = y;
    }
    return length;
}

}  // namespace

bool textWithinRange(Gdiplus::GpGraphics* graphics, float fontSize, std::int32_t length,
                     const Gdiplus::RectF& layout) {
    float m[6] = {1, 0, 0, 1, 0, 0};
    if (!readTransform(graphics, m) || !std::isfinite(fontSize)) return false;
    const double size = std::fabs(double(fontSize));
    if (!(size * leastUprightScale(m) >= kLeastEmHeight)) return false;
    const double reach = size * scaleOf(m) * (std::max(length, 0) + 1.0);
    return inRange(reach) && mappedInRange(m, layout.X, layout.Y, reach) &&
           mappedInRange(m, double(layout.X) + layout.Width, double(layout.Y) + layout.Height, reach);
}

bool strokeWithinRange(Gdiplus::GpGraphics* graphics, Gdiplus::GpPen* pen, Gdiplus::GpPath* path) {
    float m[6] = {1, 0, 0, 1, 0, 0};
    if (!readTransform(graphics, m)) return false;

    float width = 0;
    if (gdip::GdipGetPenWidth(pen, &width) != Gdiplus::Ok || !(width >= 0)) return false;
    const double scale = scaleOf(m);
    float miterLimit = 1;
    if (gdip::GdipGetPenMiterLimit(pen, &miterLimit) != Gdiplus::Ok || !std::isfinite(miterLimit))
        return false;
    // A mitre reaches out up to the limit times the width.
    const double reach = double(width) * scale * std::max(1.0, double(miterLimit));
    if (!inRange(reach)) return false;

    const auto length = mappedLengthWithinRange(m, path, reach);
    return length && dashCountWithinRange(pen, *length, std::max(1.0, double(width)) * scale);
}

bool fillWithinRange(Gdiplus::GpGraphics* graphics, Gdiplus::GpPath* path) {
    float m[6] = {1, 0, 0, 1, 0, 0};
    return readTransform(graphics, m) && mappedLengthWithinRange(m, path, 0).has_value();
}

}  // namespace zelui::drawbot
