#include "vantryport/PathSegmentBuffer.h"

#include "kivhandles/ObjectModel.h"

#include <algorithm>
#include <limits>

namespace vantry {

PathSegmentBuffer::PathSegmentBuffer(float x0, float y0, float x1, float y1) {
    MoveTo(x0, y0);
    LineTo(x1, y0);
    LineTo(x1, y1);
    LineTo(x0, y1);
    ClosePath();
}

PathSegmentBuffer::PathSegmentBuffer(const PathSegmentBuffer& other) { *this = other; }

PathSegmentBuffer& PathSegmentBuffer::operator=(const PathSegmentBuffer& other) {
    if (this == &other) return *this;
    Assign(other.count_, other.points_, other.ops_, other.subpathStart_);
    if (!other.valid_) valid_ = false;
    return *this;
}

PathSegmentBuffer::~PathSegmentBuffer() { freeHeap(); }

void PathSegmentBuffer::freeHeap() noexcept {
    if (points_ != inlinePoints_) KIV_T_MT::KIVMemFree(points_);
    if (ops_ != inlineOps_) KIV_T_MT::KIVMemFree(ops_);
    points_ = inlinePoints_;
    ops_ = inlineOps_;
    capacity_ = kInlinePoints;
}

void PathSegmentBuffer::Reset(KIVInt32 capacity) {
    freeHeap();
    count_ = 0;
    subpathStart_ = -1;
    valid_ = true;
    if (capacity > kInlinePoints) grow(capacity);
}

bool PathSegmentBuffer::grow(KIVInt32 capacity) {
    if (capacity <= capacity_) return true;
    float* points = nullptr;
    KIVInt32* ops = nullptr;
    try {
        if (capacity > std::numeric_limits<KIVInt32>::max() / 8) throw std::bad_alloc();
        points = static_cast<float*>(KIV_T_MT::KIVMemAlloc(size_t(capacity) * 2 * sizeof(float)));
        ops = static_cast<KIVInt32*>(KIV_T_MT::KIVMemAlloc(size_t(capacity) * sizeof(KIVInt32)));
    } catch (...) {
        KIV_T_MT::KIVMemFree(points);
        valid_ = false;
        return false;
    }
    std::copy_n(points_, 2 * count_, points);
    std::copy_n(ops_, count_, ops);
    freeHeap();
    points_ = points;
    ops_ = ops;
    capacity_ = capacity;
    return true;
}

bool PathSegmentBuffer::makeRoom(KIVInt32 extra) {
    if (!valid_) return false;
    if (count_ + extra <= capacity_) return true;
    return grow(2 * count_ + 2 * extra);
}

void PathSegmentBuffer::append(float x, float y, KIVInt32 op) {
    points_[2 * count_] = x;
    points_[2 * count_ + 1] = y;
    ops_[count_] = op;
    ++count_;
}

void PathSegmentBuffer::MoveTo(float x, float y) {
    if (!makeRoom(1)) return;
    subpathStart_ = count_;
    append(x, y, kMove);
}

void PathSegmentBuffer::LineTo(float x, float y) {
    if (count_ == 0) valid_ = false;
    if (!makeRoom(1)) return;
    append(x, y, kLine);
}

void PathSegmentBuffer::CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) {
    if (count_ == 0) valid_ = false;
    if (!makeRoom(3)) return;
    append(x1, y1, kCurve);
    append(x2, y2, kCurve);
    append(x3, y3, kCurve);
}

void PathSegmentBuffer::CurveToV(float x2, float y2, float x3, float y3) {
    if (count_ == 0) {
        valid_ = false;
        return;
    }
    CurveTo(points_[2 * count_ - 2], points_[2 * count_ - 1], x2, y2, x3, y3);
}

void PathSegmentBuffer::ClosePath() {
    if (count_ == 0 || !valid_ || ops_[count_ - 1] == kClose) return;
    if (!makeRoom(1)) return;
    const KIVInt32 start = subpathStart_ < 0 ? 0 : subpathStart_;
    append(points_[2 * start], points_[2 * start + 1], kClose);
}

void PathSegmentBuffer::Assign(KIVInt32 count, const float* points, const KIVInt32* ops,
                               KIVInt32 subpathStart) {
    Reset(count);
    if (!valid_) return;
    std::copy_n(points, 2 * count, points_);
    std::copy_n(ops, count, ops_);
    count_ = count;
    subpathStart_ = subpathStart;
}

}  // namespace vantry
