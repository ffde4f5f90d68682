/*
 * Path commands that carry their own transform and draw themselves into an outline. Apply passes
 * the combined matrix to the command's draw, which maps its points and calls the matching
 * SwfOutline method. If one of its points falls outside the drawable range, the command draws
 * nothing. No unit scaling happens here, so a command's coordinates and matrix together must yield
 * twips.
 */
#include "swf/SwfPathCommand.h"

#include "DrawableTwips.h"
#include "swf/RoundToTwips.h"
#include "swf/SwfOutline.h"

#include <cmath>

namespace swf {
namespace {

using Matrix3 = SwfPathCommand::Matrix3;

// Points are row vectors in this code, so product(a, b) applies a first and b second.
Matrix3 product(const Matrix3& a, const Matrix3& b) {
    Matrix3 out{};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            double sum = 0;
            for (int k = 0; k < 3; ++k) sum += a[row * 3 + k] * b[k * 3 + column];
            out[row * 3 + column] = sum;
        }
    }
    return out;
}

}  // namespace

void SwfPathCommand::Apply(SwfOutline& outline, bool glyphStart) { draw(outline, combined(), glyphStart); }

void SwfPathCommand::Reset() {
    scale_ = rotation_ = translation_ = matrix_ = kIdentity;
    hasExplicitMatrix_ = false;
}

// The angle is in radians; a quarter turn takes (1,0) to (0,1).
void SwfPathCommand::SetRotation(double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    rotation_ = {c, s, 0, -s, c, 0, 0, 0, 1};
}

void SwfPathCommand::SetScale(double x, double y) { scale_ = {x, 0, 0, 0, y, 0, 0, 0, 1}; }

void SwfPathCommand::SetTranslation(double x, double y) { translation_ = {1, 0, 0, 0, 1, 0, x, y, 1}; }

void SwfPathCommand::SetMatrix(const Matrix3& m) {
    matrix_ = m;
    hasExplicitMatrix_ = true;
}

// An explicit matrix replaces the other three settings until Reset. Otherwise the order is scale,
// rotate, translate: with scale 2 and translation 10, x 3 becomes 16.
SwfPathCommand::Matrix3 SwfPathCommand::combined() const {
    if (hasExplicitMatrix_) return matrix_;
    return product(product(scale_, rotation_), translation_);
}

// The result must be checked before using out, which is filled in even when the point cannot be
// drawn.
bool SwfPathCommand::transformed(const Matrix3& m, Point point, Point& out) {
    out.x = point.x * m[0] + point.y * m[3] + m[6];
    out.y = point.x * m[1] + point.y * m[4] + m[7];
    return IsDrawableTwips(out.x) && IsDrawableTwips(out.y);
}

void SwfMoveTo::draw(SwfOutline& outline, const Matrix3& m, bool glyphStart) const {
    Point to;
    if (!transformed(m, {double(x), double(y)}, to)) return;
    outline.MoveTo(glyphStart, RoundToTwips(to.x), RoundToTwips(to.y));
}

void SwfLineTo::draw(SwfOutline& outline, const Matrix3& m, bool) const {
    Point to;
    if (!transformed(m, {double(x), double(y)}, to)) return;
    outline.LineTo(RoundToTwips(to.x), RoundToTwips(to.y));
}

void SwfCubicCurveTo::draw(SwfOutline& outline, const Matrix3& m, bool) const {
    Point c1, c2, to;
    if (!transformed(m, {points[0], points[1]}, c1) || !transformed(m, {points[2], points[3]}, c2) ||
        !transformed(m, {points[4], points[5]}, to)) {
        return;
    }
    outline.CurveTo(c1.x, c1.y, c2.x, c2.y, to.x, to.y, tolerance);
}

void SwfClosePath::draw(SwfOutline& outline, const Matrix3&, bool) const { outline.Close(); }

}  // namespace swf
