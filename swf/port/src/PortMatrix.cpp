/*
 * Matrix arithmetic for the port, with points as row vectors: x becomes a*x + c*y + tx, and y
 * becomes b*x + d*y + ty.
 */
#include "vantryport/PortMatrix.h"

#include <cmath>

namespace vantry {

// Applies m1 first, then m2. Scaling by 2 and then moving by 10 gives tx 10; the other order gives
// 20.
KIVMatrix Concatenated(const KIVMatrix& m1, const KIVMatrix& m2) {
    return {m1.a * m2.a + m1.b * m2.c,           m1.a * m2.b + m1.b * m2.d,
            m1.c * m2.a + m1.d * m2.c,           m1.c * m2.b + m1.d * m2.d,
            m1.tx * m2.a + m1.ty * m2.c + m2.tx, m1.tx * m2.b + m1.ty * m2.d + m2.ty};
}

bool IsInvertible(const KIVMatrix& m) {
    const float determinant = std::fabs(m.a * m.d - m.c * m.b);
    if (!std::isfinite(determinant)) return false;
    if (determinant >= 1) return true;
    // Below 1, the determinant must be large enough that dividing a coefficient by it stays within
    // float range. A zero determinant fails here.
    const float scaled = determinant * 3.4028235e38f;
    return scaled > std::fabs(m.a) && scaled > std::fabs(m.b) && scaled > std::fabs(m.c) &&
           scaled > std::fabs(m.d);
}

KIVMatrix Inverted(const KIVMatrix& m) {
    // A matrix without a usable inverse yields the identity, so callers that must know ask
    // IsInvertible first.
    if (!IsInvertible(m)) return kIdentityMatrix;
    const float e = 1 / (m.a * m.d - m.c * m.b);
    KIVMatrix out{m.d * e, -m.b * e, -m.c * e, m.a * e, 0, 0};
    out.tx = -out.a * m.tx - out.c * m.ty;
    out.ty = -out.b * m.tx - out.d * m.ty;
    return out;
}

void MapPoint(const KIVMatrix& m, float& x, float& y) {
    // Kept aside because y still needs the old x.
    const float mappedX = m.a * x + m.c * y + m.tx;
    y = m.b * x + m.d * y + m.ty;
    x = mappedX;
}

bool operator==(const KIVMatrix& l, const KIVMatrix& r) {
    return l.a == r.a && l.b == r.b && l.c == r.c && l.d == r.d && l.tx == r.tx && l.ty == r.ty;
}

bool IsIdentity(const KIVMatrix& m) { return m == kIdentityMatrix; }

bool IsNearlyIdentity(const KIVMatrix& m) {
    constexpr double kSlack = 1.0 / (1 << 19);
    const float values[] = {m.a - 1, m.b, m.c, m.d - 1, m.tx, m.ty};
    for (float value : values)
        if (!(std::fabs(value) < kSlack)) return false;
    return true;
}

namespace {

// Compared as doubles: a huge coefficient has no 32-bit fixed-point form.
double fixed(float value) { return std::floor(double(value) * 65536 + 0.5); }

// Both signs are rounded separately, since floor(v + 0.5) treats halves of opposite sign
// differently.
bool sameMagnitude(float x, float y) { return fixed(x) == fixed(y) || fixed(x) == fixed(-y); }

}  // namespace

// Signs are ignored: a quarter turn and a mirror image both pass.
bool IsConformal(const KIVMatrix& m) { return sameMagnitude(m.a, m.d) && sameMagnitude(m.b, m.c); }

}  // namespace vantry
