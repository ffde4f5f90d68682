// Arithmetic on the host's 2x3 float matrices and float rectangles, as the
// YRF writer and the capture ports share it.
#pragma once

#include "kiv/kiv_types.h"

#include <cstdint>

namespace vividoc {

struct FloatBox {
    float x0, y0, x1, y1;
};

// m1 applied first, then m2.
void ConcatMatrix(KIVMatrix& out, const KIVMatrix& m1, const KIVMatrix& m2);
// A translation by (x, y) applied before m.
void MatrixPreTranslate(KIVMatrix& out, const KIVMatrix& m, float x, float y);
bool IsInvertibleMatrix(const KIVMatrix& m);
// The identity for a matrix that cannot be inverted.
void InvertMatrix(KIVMatrix& out, const KIVMatrix& m);

// A matrix taken apart as a scale along its x axis, a scale across it (negative
// for a mirrored matrix), a skew of its y axis and a rotation, both in degrees.
struct TransformValues {
    double xScale, yScale, skew, rotation;
};
TransformValues GetTransformValues(const KIVMatrix& m);
// The absolute scales, as stroke widths follow them.
void MatrixAbsScales(const KIVMatrix& m, double& sx, double& sy);
// Whether a circle would come out other than a circle: unequal scales or a skew.
bool IsNonUniformMatrix(const KIVMatrix& m);

bool NearlyEqual(double a, double b);
bool NotNearlyEqual(double a, double b);

bool RectIsEmpty(const FloatBox& r);
// A negative inset grows the rectangle.
FloatBox InsetRect(const FloatBox& r, float dx, float dy);

// Toward zero; values past the 32-bit range saturate.
std::uint32_t DoubleToUInt32(double x);

}  // namespace vividoc
