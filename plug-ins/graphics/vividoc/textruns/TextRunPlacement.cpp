#include "vividoc_textruns/TextRunPlacement.h"

#include <algorithm>
#include <cmath>

namespace vividoc {
namespace {

constexpr double kEpsilon = 1e-8;
constexpr double kGrowth = 2;

struct Point {
    double x, y;
};

Point Map(const TSMatrix& m, Point p) { return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty}; }

double XScale(const TSMatrix& m) { return std::hypot(m.a, m.b); }
double YScale(const TSMatrix& m) { return std::hypot(m.c, m.d); }

// The run matrix's rotation: each row divided by its scale, its translation
// kept. The second row is turned round: the font's y axis points up from the
// baseline while a run's box counts down from its top, so an upright text,
// whose matrix flips the page's y axis ([s 0 0 -s]), gets an upright box.
TSMatrix RotationOf(const TSMatrix& m) {
    const double sx = XScale(m), sy = YScale(m);
    return {sx > kEpsilon ? m.a / sx : 1,
            sx > kEpsilon ? m.b / sx : 0,
            sy > kEpsilon ? -m.c / sy : 0,
            sy > kEpsilon ? -m.d / sy : 1,
            m.tx,
            m.ty};
}

Point Unmap(const TSMatrix& m, Point p) {
    const double determinant = m.a * m.d - m.b * m.c;
    if (std::fabs(determinant) < kEpsilon) return p;
    const double x = p.x - m.tx, y = p.y - m.ty;
    return {(m.d * x - m.c * y) / determinant, (m.a * y - m.b * x) / determinant};
}

TSRect RunBox(const TextRunPlacementInput& run, const TSMatrix& rotation) {
    if (!run.vertical) {
        const double x = run.x0 - run.runMatrix.tx, y = run.y0 - run.runMatrix.ty;
        return {x, y - run.ascent, x + run.width, y + run.descent};
    }
    const Point p = Unmap(rotation, {run.x0, run.y0});
    const double g = std::fabs(run.verticalFirst), h = run.verticalSecond;
    if (g >= kEpsilon) return {p.x, p.y - g - std::fabs(h), p.x + run.width, p.y + g};
    const double f = YScale(run.runMatrix);
    TSRect box{p.x, run.y0 + p.y - f, p.x + f, p.y + run.y0};
    if (run.y0 < -kEpsilon) {
        box.left += run.y0;
        box.right += run.y0;
    }
    return box;
}

}  // namespace

TextRunPlacement ComputeTextRunPlacement(const TextRunPlacementInput& run) {
    const TSMatrix rotation = RotationOf(run.runMatrix);
    const auto place = [&](Point p) {
        const Point turned = Map(rotation, p);
        return Map(run.page, {turned.x, turned.y + run.baselineShift});
    };
    const TSRect box = RunBox(run, rotation);
    const Point grown[4] = {place({box.left - kGrowth, box.top - kGrowth}),
                            place({box.right + kGrowth, box.top - kGrowth}),
                            place({box.left - kGrowth, box.bottom + kGrowth}),
                            place({box.right + kGrowth, box.bottom + kGrowth})};
    TextRunPlacement placed;
    placed.left = std::min({grown[0].x, grown[1].x, grown[2].x, grown[3].x});
    placed.top = std::min({grown[0].y, grown[1].y, grown[2].y, grown[3].y});
    // Vertical text swaps which ratio scales which row.
    const double first = run.vertical ? run.ry : run.rx, second = run.vertical ? run.rx : run.ry;
    const TSMatrix scaled{
        first * rotation.a, first * rotation.b, second * rotation.c, second * rotation.d, 0, 0};
    const TSMatrix& c = run.page;
    const Point corner = place({box.left, box.top});
    placed.matrix = {scaled.a * c.a + scaled.b * c.c,
                     scaled.a * c.b + scaled.b * c.d,
                     scaled.c * c.a + scaled.d * c.c,
                     scaled.c * c.b + scaled.d * c.d,
                     corner.x,
                     corner.y};
    return placed;
}

}  // namespace vividoc
