// The port's matrices: six floats [a b c d tx ty] as row vectors, a point
// (x, y) going to (a·x + c·y + tx, b·x + d·y + ty).
#pragma once

#include "kiv/kiv_types.h"

namespace vantry {

inline constexpr KIVMatrix kIdentityMatrix{1, 0, 0, 1, 0, 0};

// first applied first, then second.
KIVMatrix Concatenated(const KIVMatrix& first, const KIVMatrix& second);
// The inverse, or the identity when the matrix cannot be inverted.
KIVMatrix Inverted(const KIVMatrix& m);
bool IsInvertible(const KIVMatrix& m);
void MapPoint(const KIVMatrix& m, float& x, float& y);
bool IsIdentity(const KIVMatrix& m);
// Within 2^-19 of the identity in every coefficient.
bool IsNearlyIdentity(const KIVMatrix& m);
// Equal or opposite diagonals and off-diagonals in 16.16 fixed point: a
// uniform scale, a rotation or a reflection with a translation.
bool IsConformal(const KIVMatrix& m);
bool operator==(const KIVMatrix& left, const KIVMatrix& right);

}  // namespace vantry
