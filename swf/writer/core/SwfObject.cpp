/*
 * Keeps the placement state of one object: its transform, depth, name and colour multiplier.
 * Translate, Rotate and Scale build on earlier calls, while Skew and the setters replace what was
 * there. The transform, depth and colour calls also set kChanged in stateFlags when they take
 * effect.
 */
#include "swf/SwfObject.h"

#include "swf/OutOfMemory.h"
#include "swf/RoundToTwips.h"

#include <cmath>

namespace swf {
namespace {

bool allFinite(std::initializer_list<double> values) {
    for (double value : values) {
        if (!std::isfinite(value)) return false;
    }
    return true;
}

}  // namespace

// Values that are not finite change nothing, and neither does a matrix whose values its fields
// cannot hold: no placement could carry them.

void SwfObject::Translate(double dx, double dy) {
    if ((dx == 0 && dy == 0) || !allFinite({dx, dy})) return;
    translateX += dx;
    translateY += dy;
    // Recomputed from the totals, so moves that cancel out, such as 5 and then -5, clear it again.
    hasTranslation = std::hypot(translateX, translateY) > 0;
    stateFlags |= kChanged;
}

void SwfObject::Rotate(double angle) {
    if (angle == 0 || !allFinite({angle})) return;
    rotation += angle;
    hasRotation = true;
    stateFlags |= kChanged;
}

void SwfObject::Skew(double a, double b) {
    if ((a == 0 && b == 0) || !allFinite({a, b})) return;
    skewA = a;
    skewB = b;
    hasSkew = true;
    stateFlags |= kChanged;
}

void SwfObject::Scale(double a, double b) {
    // Factors multiply, so 1 is the neutral value here where the other transforms use 0.
    if ((a == 1 && b == 1) || !allFinite({a, b})) return;
    scaleX *= a;
    scaleY *= b;
    hasScale = true;
    stateFlags |= kChanged;
}

void SwfObject::SetDepth(int32_t newDepth) {
    if (newDepth == depth) return;
    depth = newDepth;
    stateFlags |= kChanged;
}

void SwfObject::SetMatrix(const TagMatrix::Matrix3& m) {
    TagMatrix::Matrix3 twips = m;
    twips[6] = static_cast<float>(m[6] * kTwipsPerUnit);
    twips[7] = static_cast<float>(m[7] * kTwipsPerUnit);
    // The scaled copy is tested first, so a matrix that is refused leaves the earlier one in
    // place.
    if (!TagMatrix::Fits(twips)) return;
    if (explicitMatrix) {
        *explicitMatrix = twips;
    } else {
        // Memory is needed just for the first matrix; later ones overwrite it.
        explicitMatrix =
            ReportingOutOfMemory(this, [&] { return std::make_unique<TagMatrix::Matrix3>(twips); });
    }
}

void SwfObject::SetName(std::string_view text) {
    ReportingOutOfMemory(this, [&] { name.assign(text); });
}

void SwfObject::SetColorMultiplier(float red, float green, float blue, float alpha) {
    if (!allFinite({red, green, blue, alpha})) return;
    colorMultiplier[0] = red;
    colorMultiplier[1] = green;
    colorMultiplier[2] = blue;
    colorMultiplier[3] = alpha;
    hasColorMultiplier = true;
    stateFlags |= kChanged;
}

}  // namespace swf
