// A path under construction in the graphics manager's layout: float point
// pairs with one 32-bit operator each (0 move, 1 line, 2 curve point, 3 close).
// The first 64 points live inside the buffer; more move to host memory.
// It never throws: a failed allocation or a segment without a current point
// clears the valid flag for good, and every later segment is ignored.
#pragma once

#include "kiv/kiv_types.h"

namespace vantry {

class PathSegmentBuffer {
public:
    static constexpr KIVInt32 kInlinePoints = 64;
    enum Operator : KIVInt32 { kMove = 0, kLine = 1, kCurve = 2, kClose = 3 };

    PathSegmentBuffer() = default;
    // The closed rectangle x0 y0, x1 y0, x1 y1, x0 y1.
    PathSegmentBuffer(float x0, float y0, float x1, float y1);
    PathSegmentBuffer(const PathSegmentBuffer& other);
    PathSegmentBuffer& operator=(const PathSegmentBuffer& other);
    ~PathSegmentBuffer();

    // Empty, valid and without a sub-path, with room for capacity points.
    void Reset(KIVInt32 capacity = kInlinePoints);
    void MoveTo(float x, float y);
    void LineTo(float x, float y);
    // The sub-path's start again, with the close operator; nothing when the
    // path is empty or already closed.
    void ClosePath();
    void CurveTo(float x1, float y1, float x2, float y2, float x3, float y3);
    // A curve whose first control point is the last point.
    void CurveToV(float x2, float y2, float x3, float y3);
    // Replaces the content with count points and operators.
    void Assign(KIVInt32 count, const float* points, const KIVInt32* ops, KIVInt32 subpathStart);

    KIVInt32 count() const { return count_; }
    KIVInt32 capacity() const { return capacity_; }
    bool valid() const { return valid_; }
    bool onHeap() const { return points_ != inlinePoints_; }
    KIVInt32 subpathStart() const { return subpathStart_; }
    const float* points() const { return points_; }
    const KIVInt32* ops() const { return ops_; }
    bool empty() const { return count_ == 0; }
    KIVInt32 lastOperator() const { return count_ ? ops_[count_ - 1] : -1; }

private:
    // Room for extra more points; a full buffer grows to twice the count plus the extra.
    bool makeRoom(KIVInt32 extra);
    bool grow(KIVInt32 capacity);
    void append(float x, float y, KIVInt32 op);
    void freeHeap() noexcept;

    float inlinePoints_[2 * kInlinePoints] = {};
    KIVInt32 inlineOps_[kInlinePoints] = {};
    float* points_ = inlinePoints_;
    KIVInt32* ops_ = inlineOps_;
    KIVInt32 capacity_ = kInlinePoints;
    KIVInt32 count_ = 0;
    KIVInt32 subpathStart_ = -1;
    bool valid_ = true;
};

}  // namespace vantry
