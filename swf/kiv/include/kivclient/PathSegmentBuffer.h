// A path under construction in the graphics manager's layout: float point
// pairs with one 32-bit operator each (0 move, 1 line, 2 curve point, 3 close).
// The first points live inside the buffer; once a segment does not fit (or,
// with a spare slot, would fill it), the content moves to host memory of twice
// the count plus the segment's points.
// It never throws: a failed allocation or a segment without a current point
// clears the valid flag for good, and every later segment is ignored.
// One source for every build of the client, over its memory interface; the
// SWF port fills all 64 inline slots, the export plug-in keeps one spare.
#pragma once

#include "kiv/kiv_types.h"
#include "kivclient/CoreInterfaces.h"
#include "kivclient/CoreTables.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace kivclient {

template <typename Policy, KIVInt32 kSpareSlots = 0>
class PathSegmentBuffer {
public:
    static constexpr KIVInt32 kInlinePoints = 64;
    enum Operator : KIVInt32 { kMove = 0, kLine = 1, kCurve = 2, kClose = 3 };

    PathSegmentBuffer() = default;
    // The closed rectangle x0 y0, x1 y0, x1 y1, x0 y1.
    PathSegmentBuffer(float x0, float y0, float x1, float y1) {
        MoveTo(x0, y0);
        LineTo(x1, y0);
        LineTo(x1, y1);
        LineTo(x0, y1);
        ClosePath();
    }
    PathSegmentBuffer(const PathSegmentBuffer& other) { *this = other; }
    PathSegmentBuffer& operator=(const PathSegmentBuffer& other) {
        if (this == &other) return *this;
        Assign(other.count_, other.points_, other.ops_, other.subpathStart_);
        if (!other.valid_) valid_ = false;
        return *this;
    }
    ~PathSegmentBuffer() { freeHeap(); }

    // Empty, valid and without a sub-path, with room for capacity points.
    void Reset(KIVInt32 capacity = kInlinePoints) {
        freeHeap();
        count_ = 0;
        subpathStart_ = -1;
        valid_ = true;
        if (capacity > kInlinePoints) grow(capacity);
    }
    void MoveTo(float x, float y) {
        if (!makeRoom(1)) return;
        subpathStart_ = count_;
        append(x, y, kMove);
    }
    void LineTo(float x, float y) {
        if (count_ == 0) valid_ = false;
        if (!makeRoom(1)) return;
        append(x, y, kLine);
    }
    // The sub-path's start again, with the close operator; nothing when the
    // path is empty or already closed.
    void ClosePath() {
        if (count_ == 0 || !valid_ || ops_[count_ - 1] == kClose) return;
        if (!makeRoom(1)) return;
        const KIVInt32 start = subpathStart_ < 0 ? 0 : subpathStart_;
        append(points_[2 * start], points_[2 * start + 1], kClose);
    }
    void CurveTo(float x1, float y1, float x2, float y2, float x3, float y3) {
        if (count_ == 0) valid_ = false;
        if (!makeRoom(3)) return;
        append(x1, y1, kCurve);
        append(x2, y2, kCurve);
        append(x3, y3, kCurve);
    }
    // A curve whose first control point is the last point.
    void CurveToV(float x2, float y2, float x3, float y3) {
        if (count_ == 0) {
            valid_ = false;
            return;
        }
        CurveTo(points_[2 * count_ - 2], points_[2 * count_ - 1], x2, y2, x3, y3);
    }
    // Replaces the content with count points and operators.
    void Assign(KIVInt32 count, const float* points, const KIVInt32* ops, KIVInt32 subpathStart) {
        Reset(count);
        if (!valid_) return;
        std::copy_n(points, 2 * count, points_);
        std::copy_n(ops, count, ops_);
        count_ = count;
        subpathStart_ = subpathStart;
    }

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
    // Room for extra more points besides the spare slots; otherwise the
    // buffer grows to twice the count plus the extra.
    bool makeRoom(KIVInt32 extra) {
        if (!valid_) return false;
        if (count_ + extra + kSpareSlots <= capacity_) return true;
        if (count_ > (std::numeric_limits<KIVInt32>::max() - 2 * extra) / 2) {
            valid_ = false;
            return false;
        }
        return grow(2 * count_ + 2 * extra);
    }
    bool grow(KIVInt32 capacity) {
        if (capacity <= capacity_) return true;
        float* points = nullptr;
        KIVInt32* ops = nullptr;
        if (capacity <= std::numeric_limits<KIVInt32>::max() / 8) {
            points = static_cast<float*>(allocate(std::size_t(capacity) * 2 * sizeof(float)));
            ops = static_cast<KIVInt32*>(allocate(std::size_t(capacity) * sizeof(KIVInt32)));
        }
        if (points == nullptr || ops == nullptr) {
            FreeKIVMemory<Policy>(points);
            FreeKIVMemory<Policy>(ops);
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
    static void* allocate(std::size_t size) noexcept {
        auto* memory = CoreTables<Policy>::memory.get();
        if (memory == nullptr) return nullptr;
        return memory->template proc<KIVMemoryRows::Alloc>()(static_cast<KIVUInt32>(size));
    }
    void append(float x, float y, KIVInt32 op) {
        points_[2 * count_] = x;
        points_[2 * count_ + 1] = y;
        ops_[count_] = op;
        ++count_;
    }
    void freeHeap() noexcept {
        if (points_ != inlinePoints_) FreeKIVMemory<Policy>(points_);
        if (ops_ != inlineOps_) FreeKIVMemory<Policy>(ops_);
        points_ = inlinePoints_;
        ops_ = inlineOps_;
        capacity_ = kInlinePoints;
    }

    float inlinePoints_[2 * kInlinePoints] = {};
    KIVInt32 inlineOps_[kInlinePoints] = {};
    float* points_ = inlinePoints_;
    KIVInt32* ops_ = inlineOps_;
    KIVInt32 capacity_ = kInlinePoints;
    KIVInt32 count_ = 0;
    KIVInt32 subpathStart_ = -1;
    bool valid_ = true;
};

}  // namespace kivclient
