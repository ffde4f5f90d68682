// The matrices that place a button over its page, built step by step in the
// order they apply, in doubles until the movie takes them as floats.
#pragma once

#include "kiv/kiv_types.h"
#include "lintel/TSGeometry.h"

namespace vividoc {

inline TSMatrix TranslationMatrix(double x, double y) { return TSMatrix{1, 0, 0, 1, x, y}; }

// first applied, then second.
inline TSMatrix ThenApply(const TSMatrix& first, const TSMatrix& second) {
    return TSMatrix{first.a * second.a + first.b * second.c,
                    first.a * second.b + first.b * second.d,
                    first.c * second.a + first.d * second.c,
                    first.c * second.b + first.d * second.d,
                    first.tx * second.a + first.ty * second.c + second.tx,
                    first.tx * second.b + first.ty * second.d + second.ty};
}

inline KIVMatrix ToFloatMatrix(const TSMatrix& m) {
    return KIVMatrix{float(m.a), float(m.b), float(m.c), float(m.d), float(m.tx), float(m.ty)};
}

}  // namespace vividoc
