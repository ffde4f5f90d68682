/*
 * Combines scale, rotation and translation, or takes a whole matrix instead, and writes the result
 * as a bit-packed record. The setters decide through hasScale and hasRotate which optional pairs
 * are written, while the numbers come from Effective. Write is not const: it stores the
 * fixed-point values and bit widths it used back in the object.
 */
#include "swf/TagMatrix.h"

#include "FieldWidth.h"
#include "swf/OutOfMemory.h"
#include "swf/SignedBitCount.h"
#include "swf/SwfBitWriter.h"

#include <algorithm>
#include <cmath>

namespace swf {
namespace {

// Matrices are row-major and points are row vectors, so the product applies a first and then b.
// That puts the translation in elements 6 and 7.
TagMatrix::Matrix3 multiply(const TagMatrix::Matrix3& a, const TagMatrix::Matrix3& b) {
    TagMatrix::Matrix3 product{};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            float sum = 0;
            for (int k = 0; k < 3; ++k) sum += a[row * 3 + k] * b[k * 3 + column];
            product[row * 3 + column] = sum;
        }
    }
    return product;
}

// Rounded half away from zero; values beyond 32 bits stop at its ends, which no width can write.
int32_t roundHalfAway(float value) {
    const double rounded = std::round(static_cast<double>(value));
    // Written as a negation so that NaN, which fails every comparison, also ends here instead of
    // reaching the cast, where it would be undefined behaviour.
    if (!(rounded > INT32_MIN)) return INT32_MIN;
    return rounded < INT32_MAX ? static_cast<int32_t>(rounded) : INT32_MAX;
}

// Sets both values, gives them the width of the wider one and writes width and values; answers
// the width.
uint8_t writePair(SwfBitWriter& writer, SwfFixedPoint& first, SwfFixedPoint& second, float a, float b) {
    first.Set(a);
    second.Set(b);
    // One 5-bit field states the width of both values, so bit counts of 12 and 17 make both go out
    // in 17 bits.
    const auto width = static_cast<uint8_t>(CheckedWidth(std::max(first.bitCount, second.bitCount), 5,
                                                         "A matrix value needs more than 31 bits.", &first));
    first.bitCount = second.bitCount = width;
    writer.WriteBits(5, width);
    first.Write(writer);
    second.Write(writer);
    return width;
}

}  // namespace

// Elements 2, 5 and 8 are not checked because Write never emits them.
bool TagMatrix::Fits(const Matrix3& m) {
    return FitsFixed(m[0]) && FitsFixed(m[1]) && FitsFixed(m[3]) && FitsFixed(m[4]) &&
           FitsTranslation(m[6]) && FitsTranslation(m[7]);
}

TagMatrix::TagMatrix(const TagMatrix& other)
    : rotation(other.rotation),
      scale(other.scale),
      translation(other.translation),
      hasScale(other.hasScale),
      scaleBits(other.scaleBits),
      hasRotate(other.hasRotate),
      rotateBits(other.rotateBits),
      translateBits(other.translateBits),
      angle(other.angle),
      scaleX(other.scaleX),
      rotateSkew0(other.rotateSkew0),
      rotateSkew1(other.rotateSkew1),
      scaleY(other.scaleY),
      translateX(other.translateX),
      translateY(other.translateY) {
    if (other.explicitMatrix) {
        explicitMatrix =
            ReportingOutOfMemory(this, [&] { return std::make_unique<Matrix3>(*other.explicitMatrix); });
    }
}

TagMatrix& TagMatrix::operator=(const TagMatrix& other) {
    if (this != &other) {
        // The copy may run out of memory, so it is completed first; a failure then leaves this
        // object as it was.
        TagMatrix copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void TagMatrix::SetScale(float sx, float sy) {
    scale = {sx, 0, 0, 0, sy, 0, 0, 0, 1};
    hasScale = true;
}

void TagMatrix::SetRotation(double radians) {
    angle = radians;
    const auto c = static_cast<float>(std::cos(radians));
    const auto s = static_cast<float>(std::sin(radians));
    rotation = {c, s, 0, -s, c, 0, 0, 0, 1};
    // The cosine lands on the diagonal, which only the scale pair carries, so a rotation without
    // any scaling still needs that pair.
    hasScale = true;
    hasRotate = true;
}

void TagMatrix::SetTranslation(int32_t tx, int32_t ty) {
    translateX = tx;
    translateY = ty;
    translation = {1, 0, 0, 0, 1, 0, static_cast<float>(tx), static_cast<float>(ty), 1};
    translateBits = static_cast<uint8_t>(SignedBitCount(std::max(Magnitude(tx), Magnitude(ty))));
}

void TagMatrix::SetMatrix(const Matrix3& m) {
    explicitMatrix = ReportingOutOfMemory(this, [&] { return std::make_unique<Matrix3>(m); });
    hasRotate = m[1] != 0 || m[3] != 0;
    // A quarter turn has zeros on the diagonal, yet they must be written: a reader takes a missing
    // scale pair as 1.
    hasScale = m[0] != 0 || m[4] != 0 || hasRotate;
}

TagMatrix::Matrix3 TagMatrix::Effective() const {
    // Once SetMatrix has been called, the values from SetScale, SetRotation and SetTranslation no
    // longer count, whichever was called last.
    if (explicitMatrix) return *explicitMatrix;
    // Translation comes last so that it is neither scaled nor turned: a scale of 2 with a
    // translation of 100 still moves by 100.
    return multiply(multiply(scale, rotation), translation);
}

void TagMatrix::Write(SwfBitWriter& writer) {
    const Matrix3 m = Effective();
    writer.BeginBits();
    writer.WriteBits(1, hasScale);
    if (hasScale) scaleBits = writePair(writer, scaleX, scaleY, m[0], m[4]);
    writer.WriteBits(1, hasRotate);
    if (hasRotate) rotateBits = writePair(writer, rotateSkew0, rotateSkew1, m[1], m[3]);
    const int32_t tx = roundHalfAway(m[6]);
    const int32_t ty = roundHalfAway(m[7]);
    // Measured again from the effective matrix, since one given through SetMatrix never passed
    // SetTranslation.
    translateBits =
        static_cast<uint8_t>(CheckedWidth(SignedBitCount(std::max(Magnitude(tx), Magnitude(ty))), 5,
                                          "A matrix translation needs more than 31 bits.", this));
    writer.WriteBits(5, translateBits);
    writer.WriteBits(translateBits, static_cast<uint32_t>(tx));
    writer.WriteBits(translateBits, static_cast<uint32_t>(ty));
    writer.FlushBits();
}

}  // namespace swf
