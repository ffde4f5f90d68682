/*
 * Turns the parts of a shape outline into bit fields: style changes with an optional move,
 * straight edges, curves and the end marker. The setters store the values together with one bit
 * width that fits the largest of them, and Write relies on that stored width, so a value changed
 * without its setter needs its width renewed too. No record pads itself to a byte; the next one
 * follows at the next bit.
 */
#include "swf/TagShapeRecords.h"

#include "FieldWidth.h"
#include "swf/SignedBitCount.h"
#include "swf/SwfBitWriter.h"

#include <algorithm>
#include <initializer_list>

namespace swf {
namespace {

constexpr uint32_t kEdgeWidthFieldBits = 4;  // states numBits - 2
constexpr uint32_t kMoveWidthFieldBits = 5;

uint16_t edgeBits(std::initializer_list<int32_t> values) {
    uint32_t largest = 0;
    for (int32_t value : values) largest = std::max(largest, Magnitude(value));
    return static_cast<uint16_t>(SignedBitCount(largest));
}

// The width an edge states in its 4-bit field; a wider edge ends the write instead of going out
// masked.
uint32_t statedEdgeWidth(uint16_t numBits, const void* source) {
    // Four bits state 0 to 15, so widths 2 to 17 fit, and 17 goes out as 15. The subtraction is
    // unsigned: a width below 2 wraps to a huge number, not to a small negative one.
    return CheckedWidth(numBits - 2u, kEdgeWidthFieldBits, "An edge delta needs more than 17 bits.", source);
}

}  // namespace

void TagChangeRecord::SetMoveTo(int32_t x, int32_t y) {
    moveX = x;
    moveY = y;
    moveBits = SignedBitCount(std::max(Magnitude(x), Magnitude(y)));
    flags |= kMoveTo;
}

void TagChangeRecord::Write(SwfBitWriter& writer) {
    writer.WriteBits(1, 0);
    // At least one flag must be set: with none, the six bits written so far are all zero, just
    // what TagEndOfShapeRecord writes.
    writer.WriteBits(5, flags);
    if (flags & kMoveTo) {
        const uint32_t width =
            CheckedWidth(moveBits, kMoveWidthFieldBits, "A move-to needs more than 31 bits a value.", this);
        writer.WriteBits(5, width);
        writer.WriteBits(width, static_cast<uint32_t>(moveX));
        writer.WriteBits(width, static_cast<uint32_t>(moveY));
    }
    if (flags & kFillStyle0) writer.WriteBits(fillBits, static_cast<uint32_t>(fillStyle0));
    if (flags & kFillStyle1) {
        if (glyphMarker) {
            writer.WriteBits(1, 1);
        } else {
            writer.WriteBits(fillBits, static_cast<uint32_t>(fillStyle1));
        }
    }
    // With glyphMarker the flag bit has still gone out above, but no index bits follow it.
    if ((flags & kLineStyle) && !glyphMarker) writer.WriteBits(lineBits, static_cast<uint32_t>(lineStyle));
}

void TagStraightLineRecord::SetLine(int32_t x, int32_t y) {
    dx = x;
    dy = y;
    numBits = edgeBits({x, y});
    general = true;
    vertical = false;
}

void TagStraightLineRecord::SetHorizontal(int32_t x) {
    dx = x;
    dy = 0;
    numBits = edgeBits({x});
    general = false;
    vertical = false;
}

void TagStraightLineRecord::SetVertical(int32_t y) {
    dx = 0;
    dy = y;
    numBits = edgeBits({y});
    general = false;
    vertical = true;
}

void TagStraightLineRecord::Write(SwfBitWriter& writer) {
    // Checked before the first bit, so a refused width leaves nothing of this record in the
    // writer.
    const uint32_t stated = statedEdgeWidth(numBits, this);
    writer.WriteBits(2, 0b11);
    writer.WriteBits(4, stated);
    writer.WriteBits(1, general);
    if (general) {
        // The cast keeps the two's complement pattern, so the low bits carry the sign: -3 in 3
        // bits is 101.
        writer.WriteBits(numBits, static_cast<uint32_t>(dx));
        writer.WriteBits(numBits, static_cast<uint32_t>(dy));
        return;
    }
    writer.WriteBits(1, vertical);
    writer.WriteBits(numBits, static_cast<uint32_t>(vertical ? dy : dx));
}

void TagCurveRecord::SetCurve(int32_t cx, int32_t cy, int32_t ax, int32_t ay) {
    controlDx = cx;
    controlDy = cy;
    anchorDx = ax;
    anchorDy = ay;
    numBits = edgeBits({cx, cy, ax, ay});
}

void TagCurveRecord::Write(SwfBitWriter& writer) {
    const uint32_t stated = statedEdgeWidth(numBits, this);
    writer.WriteBits(2, 0b10);
    writer.WriteBits(4, stated);
    for (int32_t value : {controlDx, controlDy, anchorDx, anchorDy}) {
        writer.WriteBits(numBits, static_cast<uint32_t>(value));
    }
}

void TagEndOfShapeRecord::Write(SwfBitWriter& writer) { writer.WriteBits(6, 0); }

}  // namespace swf
