#pragma once

#include "swf/SwfSerializeable.h"

#include <cstdint>

namespace swf {

// One record of a shape's record list: a style change, an edge or the end. The tag shape tells
// each record the widths of the style indexes before writing it.
class TagShapeRecord : public SwfSerializeable {
public:
    enum class RecordKind : int32_t { StyleChange = 0, Curve = 1, End = 2, Straight = 3 };

    virtual void SetFillBits(uint32_t) {}
    virtual void SetLineBits(uint32_t) {}
    virtual RecordKind Kind() const = 0;
};

// Moves the pen and selects fill and line styles (1-based indexes, 0 for none).
class TagChangeRecord : public TagShapeRecord {
public:
    static constexpr uint8_t kMoveTo = 1;
    static constexpr uint8_t kFillStyle0 = 2;
    static constexpr uint8_t kFillStyle1 = 4;
    static constexpr uint8_t kLineStyle = 8;

    void SetMoveTo(int32_t x, int32_t y);
    void SetFillBits(uint32_t bits) override { fillBits = bits; }
    void SetLineBits(uint32_t bits) override { lineBits = bits; }
    RecordKind Kind() const override { return RecordKind::StyleChange; }
    // Raises LimitExceeded when the move needs more than 31 bits a value.
    void Write(SwfBitWriter& writer) override;

    // A glyph's record: fill style 1 takes one bit and the line style none.
    bool glyphMarker = false;
    uint8_t flags = 0;
    uint32_t moveBits = 0;
    int32_t moveX = 0;  // absolute twips
    int32_t moveY = 0;
    int32_t fillStyle0 = 0;
    int32_t fillStyle1 = 0;
    int32_t lineStyle = 0;
    uint32_t fillBits = 0;
    uint32_t lineBits = 0;
};

// A straight edge in one of its three forms: general, horizontal or vertical.
class TagStraightLineRecord : public TagShapeRecord {
public:
    void SetLine(int32_t dx, int32_t dy);
    void SetHorizontal(int32_t dx);
    void SetVertical(int32_t dy);
    RecordKind Kind() const override { return RecordKind::Straight; }
    // Raises LimitExceeded when a delta needs more than 17 bits.
    void Write(SwfBitWriter& writer) override;

    uint16_t numBits = 2;
    bool general = false;
    bool vertical = false;
    int32_t dx = 0;
    int32_t dy = 0;
};

// A quadratic edge: the control point relative to the pen, the anchor relative to the control.
class TagCurveRecord : public TagShapeRecord {
public:
    void SetCurve(int32_t controlDx, int32_t controlDy, int32_t anchorDx, int32_t anchorDy);
    RecordKind Kind() const override { return RecordKind::Curve; }
    // Raises LimitExceeded when a delta needs more than 17 bits.
    void Write(SwfBitWriter& writer) override;

    uint16_t numBits = 2;
    int32_t controlDx = 0;
    int32_t controlDy = 0;
    int32_t anchorDx = 0;
    int32_t anchorDy = 0;
};

class TagEndOfShapeRecord : public TagShapeRecord {
public:
    RecordKind Kind() const override { return RecordKind::End; }
    void Write(SwfBitWriter& writer) override;
};

}  // namespace swf
