#pragma once

#include "swf/TagMatrix.h"

#include <cstdint>
#include <memory>

namespace swf {

class SwfCharacter;
class SwfOutline;
class TagShape;

// The fill of an outline, independent of any shape record. Writing it adds its style record to
// the shape being written and a style change that selects it.
class SwfFillStyle {
public:
    virtual ~SwfFillStyle() = default;
    // Gradient stops; nothing in this family takes them.
    virtual void AddByteStop(int32_t, int32_t, int32_t, int32_t, int32_t) {}
    virtual void AddStop(float, float, float, float, int32_t) {}
    virtual void SetMatrix(const TagMatrix::Matrix3&) {}
    virtual void Write(SwfOutline& outline) = 0;

    // A copy of the same concrete fill; null for a fill of another class.
    static std::unique_ptr<SwfFillStyle> Clone(const SwfFillStyle& fill);

    // 0 selects the style as fill style 0 of the edges that follow, 1 as fill style 1, any other
    // value selects nothing.
    int32_t fillSide = 1;

protected:
    // Appends the change record that selects the shape's newest fill style.
    void selectNewStyle(TagShape& shape) const;
};

class SwfSolidFill : public SwfFillStyle {
public:
    SwfSolidFill(float red, float green, float blue, float alpha)
        : red(red), green(green), blue(blue), alpha(alpha) {}
    void Write(SwfOutline& outline) override;

    float red;
    float green;
    float blue;
    float alpha;
};

// A bitmap character through a matrix whose translation is in twips.
class SwfBitmapFill : public SwfFillStyle {
public:
    explicit SwfBitmapFill(const SwfCharacter& bitmap);
    // Rows of the 3 x 3 matrix; the translation is given in drawing units.
    void SetMatrix(const TagMatrix::Matrix3& rows) override;
    void Write(SwfOutline& outline) override;

    uint16_t bitmapId;
    bool tiled = false;
    TagMatrix::Matrix3 matrix = TagMatrix::kIdentity;
};

}  // namespace swf
