/*
 * Wraps host paths: queries fill plain values, while operations such as Transform and Stroke leave
 * the source handle alone and return a new path. A second class covers shared Bezier paths, whose
 * table is fetched through a helper that turns a failed lookup into one fixed error.
 */
#include "kivhandles/PathHandles.h"

namespace KIV_T_MT {

CROVPath::Data CROVPath::GetPathData() const {
    Data data;
    // The points and operators are the host's own arrays, not copies, so keep the path alive while
    // using them.
    Check(proc<ROVPathRows::GetPathData>()(get(), &data.count, &data.points, &data.ops, &data.flags));
    return data;
}

void CROVPath::GetBoundingBox(const KIVMatrix* matrix, float box[4]) const {
    Check(proc<ROVPathRows::GetBoundingBox>()(get(), matrix, box));
}

CROVPath CROVPath::Transform(const KIVMatrix* matrix) const {
    KIVContainer path = nullptr;
    Check(proc<ROVPathRows::Transform>()(get(), matrix, &path));
    // The new path already carries a reference, so it is adopted. Wrapping it in the ordinary way
    // would add a second one that nobody drops.
    return CROVPath(StaticHandle::adopt(path));
}

CROVPath CROVPath::Intersect(const CROVPath& other) const {
    KIVContainer path = nullptr;
    Check(proc<ROVPathRows::Intersect>()(get(), other.get(), &path));
    return CROVPath(StaticHandle::adopt(path));
}

CROVPath CROVPath::Optimize() const {
    KIVContainer path = nullptr;
    Check(proc<ROVPathRows::Optimize>()(get(), &path));
    return CROVPath(StaticHandle::adopt(path));
}

CROVPath CROVPath::Stroke(const ROVStrokeParams& params) const {
    KIVContainer path = nullptr;
    // The two constants are the same for every stroke; only params varies between callers.
    Check(proc<ROVPathRows::Stroke>()(get(), &params, 2.0f, 0, &path));
    return CROVPath(StaticHandle::adopt(path));
}

KIVInt32 CROVPath::InPath(const KIVInt32 rect[4], const KIVMatrix* matrix) const {
    KIVInt32 answer = 0;
    Check(proc<ROVPathRows::InPath>()(get(), rect, matrix, &answer));
    // The host's number is returned unchanged and not reduced to a bool, so callers can tell its
    // values apart.
    return answer;
}

namespace {

// The shared-path table, or the error that says it cannot be had.
KIVStaticTable<ROVSharedBezierPathRows>& sharedPathTable() {
    KIVStaticTable<ROVSharedBezierPathRows>* table = nullptr;
    try {
        // The error is swallowed on purpose: table stays null, and the test below reports a throw
        // and a plain null with the same message.
        table = hostTable<ROVSharedBezierPathRows>.get();
    } catch (const CKIVError&) {}
    if (table == nullptr) ThrowKIVErrorMessage("couldn't construct shared bezier path interface");
    return *table;
}

KIVContainer newSharedPath(KIVInt32 capacity) {
    KIVContainer path = nullptr;
    Check(sharedPathTable().proc<ROVSharedBezierPathRows::NewPath>()(&path, capacity));
    return path;
}

}  // namespace

CROVSharedBezierPath::CROVSharedBezierPath(KIVInt32 capacity)
    : StaticHandle(adopt(newSharedPath(capacity))) {}

CROVSharedBezierPath::State CROVSharedBezierPath::GetState() const {
    State state;
    // The pointers refer to the path's current contents, so fetch the state again after Reset or
    // after new outlines are written to it.
    Check(proc<ROVSharedBezierPathRows::GetState>()(get(), &state.count, &state.ops, &state.points));
    return state;
}

void CROVSharedBezierPath::Reset() const { Check(proc<ROVSharedBezierPathRows::Reset>()(get())); }

}  // namespace KIV_T_MT
