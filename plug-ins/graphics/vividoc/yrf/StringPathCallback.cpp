/*
 * Collects path commands as compact text, such as "M10 20L30 40z". Each drawing method gathers its
 * coordinates and passes them to command, which writes the letter and the rounded numbers.
 */
#include "vividoc_yrf/PathConverter.h"

#include <cmath>
#include <cstdint>
#include <locale>

namespace vividoc {
namespace {

// Past this a coordinate cannot go through a 64-bit integer; no page comes near it.
constexpr double kLargestCoordinate = 1e15;

double clamped(double value) {
    // NaN would pass through a comparison with the limits unpredictably, so it becomes 0 first;
    // infinities end up at the limits.
    if (std::isnan(value)) return 0;
    return std::fmax(-kLargestCoordinate, std::fmin(kLargestCoordinate, value));
}

}  // namespace

StringPathCallback::StringPathCallback(const PathDataOptions& options)
    : separator_(options.commaSeparator ? ',' : ' '), precision_(options.precision) {
    // The classic locale keeps the decimal point a point and adds no digit grouping, whatever the
    // user's settings.
    stream_.imbue(std::locale::classic());
}

float StringPathCallback::rounded(float value) const {
    const double x = clamped(value);
    double kept = 0;
    // Without a precision, values go to steps of 1/20: 1.23 gives 24.6 + 0.5, cut to 25, hence
    // 1.25. With one, they are rounded down: 1.239 at precision 2 becomes 1.23.
    if (precision_ <= 0) {
        kept = static_cast<double>(static_cast<std::int64_t>(20 * x + 0.5)) / 20;
    } else {
        const double scale = std::pow(10.0, precision_);
        kept = std::floor(x * scale) / scale;
    }
    return static_cast<float>(kept) + 0.0f;  // never "-0"
}

void StringPathCallback::command(char letter, const float* values, int count) {
    stream_ << letter;
    for (int at = 0; at < count; ++at) {
        // Separators stand only between numbers, since the letter itself marks where the first one
        // begins.
        if (at > 0) stream_ << separator_;
        stream_ << rounded(values[at]);
    }
}

void StringPathCallback::MoveTo(float x, float y) {
    const float values[] = {x, y};
    command('M', values, 2);
}

void StringPathCallback::LineTo(float x, float y) {
    const float values[] = {x, y};
    command('L', values, 2);
}

void StringPathCallback::CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) {
    const float values[] = {x1, y1, x2, y2, x3, y3};
    command('C', values, 6);
}

void StringPathCallback::QuadTo(float cx, float cy, float x, float y) {
    const float values[] = {cx, cy, x, y};
    command('Q', values, 4);
}

void StringPathCallback::ClosePath() { stream_ << 'z'; }

}  // namespace vividoc
