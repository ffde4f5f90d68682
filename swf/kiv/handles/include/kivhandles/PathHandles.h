// Handles of host paths and of the shared Bezier paths callers append outlines to.
#pragma once

#include "kiv/kiv_rov.h"
#include "kivhandles/ClientHandles.h"

namespace KIV_T_MT {

class CROVPath : public StaticHandle<ROVPathRows> {
public:
    using StaticHandle::StaticHandle;
    explicit CROVPath(StaticHandle handle) : StaticHandle(std::move(handle)) {}

    struct Data {
        KIVInt32 count = 0;
        const float* points = nullptr;
        const KIVInt32* ops = nullptr;
        KIVInt32 flags = 0;
    };
    Data GetPathData() const;
    // The box united with the path's exact bounds under the matrix.
    void GetBoundingBox(const KIVMatrix* matrix, float box[4]) const;
    CROVPath Transform(const KIVMatrix* matrix) const;
    CROVPath Intersect(const CROVPath& other) const;
    CROVPath Optimize() const;
    // The outline of the stroke, made with the flatness 2.0.
    CROVPath Stroke(const ROVStrokeParams& params) const;
    // 0 outside, 1 inside, 2 crossing.
    KIVInt32 InPath(const KIVInt32 rect[4], const KIVMatrix* matrix) const;
};

// A growable container of outlines callers append to.
class CROVSharedBezierPath : public StaticHandle<ROVSharedBezierPathRows> {
public:
    // A new shared path of that capacity; a table that cannot be bound raises
    // "couldn't construct shared bezier path interface".
    explicit CROVSharedBezierPath(KIVInt32 capacity);

    struct State {
        KIVInt32 count = 0;
        const KIVInt32* ops = nullptr;
        const float* points = nullptr;
    };
    State GetState() const;
    void Reset() const;
};

}  // namespace KIV_T_MT
