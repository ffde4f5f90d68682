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

bool NearlyEqual(double a, double b);
bool NotNearlyEqual(double a, double b);

bool RectIsEmpty(const FloatBox& r);
// A negative inset grows the rectangle.
FloatBox InsetRect(const FloatBox& r, float dx, float dy);

// Toward zero; values past the 32-bit range saturate.
std::uint32_t DoubleToUInt32(double x);

}  // namespace vividoc
