#pragma once

#include "swf/SwfFixedPoint.h"
#include "swf/SwfPrimitive.h"

#include <array>
#include <cmath>
#include <memory>

namespace swf {

// A placement matrix. Points are row vectors (x, y, 1) times the matrix, so the translation sits
// in the third row. Either an explicit matrix or the product scale x rotation x translation.
class TagMatrix : public SwfPrimitive {
public:
    using Matrix3 = std::array<float, 9>;
    static constexpr Matrix3 kIdentity = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    // Whether a scale or rotation value fits a 16.16 field of at most 31 bits, and a translation in twips
    // fits a field whose width the 5-bit count can state.
    static bool FitsFixed(double value) { return std::fabs(value) < 16384.0; }
    static bool FitsTranslation(double twips) { return std::fabs(twips) <= (1 << 30) - 1; }
    // Whether every value of the matrix fits its field; its translation is in twips.
    static bool Fits(const Matrix3& m);

    TagMatrix() = default;
    TagMatrix(const TagMatrix& other);
    TagMatrix& operator=(const TagMatrix& other);
    TagMatrix(TagMatrix&&) noexcept = default;
    TagMatrix& operator=(TagMatrix&&) noexcept = default;

    void SetScale(float sx, float sy);
    void SetRotation(double angle);
    void SetTranslation(int32_t tx, int32_t ty);
    void SetMatrix(const Matrix3& m);
    void Write(SwfBitWriter& writer) override;

    // The matrix that is written.
    Matrix3 Effective() const;

    std::unique_ptr<Matrix3> explicitMatrix;
    Matrix3 rotation = kIdentity;
    Matrix3 scale = kIdentity;
    Matrix3 translation = kIdentity;
    bool hasScale = false;
    uint8_t scaleBits = 0;
    bool hasRotate = false;
    uint8_t rotateBits = 0;
    uint8_t translateBits = 0;
    double angle = 0;
    SwfFixedPoint scaleX, rotateSkew0, rotateSkew1, scaleY;
    int32_t translateX = 0;
    int32_t translateY = 0;
};

}  // namespace swf
