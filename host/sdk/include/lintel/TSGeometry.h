#pragma once

// The host's plain geometry records, passed by value between modules.
#include <optional>

// Left, top, right, bottom; y grows downwards.
struct TSRect {
    double left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const TSRect&, const TSRect&) = default;
};

// A point, or a size as width and height.
struct TSPoint {
    double x = 0, y = 0;
    friend bool operator==(const TSPoint&, const TSPoint&) = default;
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct TSMatrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    friend bool operator==(const TSMatrix&, const TSMatrix&) = default;
};

// The matrix that maps p to then(first(p)).
inline TSMatrix Concatenated(const TSMatrix& first, const TSMatrix& then) {
    return {first.a * then.a + first.b * then.c,
            first.a * then.b + first.b * then.d,
            first.c * then.a + first.d * then.c,
            first.c * then.b + first.d * then.d,
            first.tx * then.a + first.ty * then.c + then.tx,
            first.tx * then.b + first.ty * then.d + then.ty};
}

// The matrix that undoes m; nothing when m flattens the plane to a line or a point.
inline std::optional<TSMatrix> Inverted(const TSMatrix& m) {
    const double determinant = m.a * m.d - m.b * m.c;
    if (determinant == 0) return std::nullopt;
    return TSMatrix{m.d / determinant,
                    -m.b / determinant,
                    -m.c / determinant,
                    m.a / determinant,
                    (m.c * m.ty - m.d * m.tx) / determinant,
                    (m.b * m.tx - m.a * m.ty) / determinant};
}
