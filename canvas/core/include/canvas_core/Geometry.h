#pragma once

#include <cstdint>

namespace zelcore {

struct RectLTRB {
    std::int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const RectLTRB&) const = default;
};

struct RectXYWH {
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    bool operator==(const RectXYWH&) const = default;
};

// Sums and differences wrap around rather than overflow.
RectXYWH rect_ltrb_to_xywh(const RectLTRB& rect);
RectLTRB rect_xywh_to_ltrb(const RectXYWH& rect);

// The drawing layer's 2-D affine matrix in rows {a, b, -}, {c, d, -}, {tx, ty, -}:
// (x, y) maps to (a x + c y + tx, b x + d y + ty). The third column is not used.
struct AffineMatrix {
    float m[3][3] = {};
};

// Inverts in place and answers true. A singular matrix becomes all zeros and is
// reported (the canvas's manager throws then); the answer is false.
bool invert_affine_matrix(AffineMatrix& matrix);

}  // namespace zelcore
