/*
 * Serves immutable path objects to callers through containers: a path is built from the caller's
 * points or computed from another path, wrapped, and then only read. Rows that derive a path
 * (transform, intersect, optimize, stroke) run the geometry helpers on the stored PathData and
 * wrap the result as a new container, leaving their operands as they were. Calls on a container go
 * through query or pathOf, which look the instance up by its signature. Host code enters through
 * newHostPath and pathDataOf, which trade in PathData values instead.
 */
#include "PathBooleans.h"
#include "PathGeometry.h"
#include "PathStroke.h"
#include "RovServices.h"
#include "core/Containers.h"
#include "core/Errors.h"
#include "core/HostLock.h"
#include "core/ListedRows.h"
#include "core/ROVPaintPathLists.h"
#include "core/Registry.h"
#include "core/RowCalls.h"
#include "core/ServiceQuery.h"
#include "kiv/kiv_rov.h"

namespace kivhost {
namespace {

// Stored with each container that wrap makes and asked for at each lookup, so the void pointer
// behind it is cast to PathData only when it was stored as one.
constexpr const char* kSignature = "ROVHostPath";

void KIV_CALL destroyPath(void* instance) { delete static_cast<PathData*>(instance); }

// The container owns the heap copy from here on and destroyPath deletes it, so the type allocated
// here and the type cast to there must stay the same.
KIVContainer wrap(PathData path) {
    return newHostObject(kSignature, {"ROVPathInterface"}, new PathData(std::move(path)), &destroyPath);
}

// Both arrays are copied, so the caller may free them after the call. Each op comes with one point
// of two floats: a count of 3 reads 3 ops and 6 floats. Null arrays are accepted only with a count
// of 0.
KIVErr KIV_CALL newPath(KIVContainer* out, KIVInt32 count, const float* points, const KIVInt32* ops, KIVInt32,
                        KIVInt32 flags, float flatness, KIVInt32) {
    static const char* procedure = "ROVNewPathNewPathV4";
    if (out) *out = nullptr;
    if (out == nullptr || count < 0 || (count > 0 && (points == nullptr || ops == nullptr)))
        return hostError(HostErrorCode::InvalidArgument, procedure);
    PathData path{std::vector<float>(points, points + 2 * count), std::vector<KIVInt32>(ops, ops + count),
                  flags, flatness, kROVPathFromPoints};
    // Checked before wrapping, so a malformed op sequence never gets a container and *out stays
    // null.
    if (!wellFormed(path.ops)) return hostError(HostErrorCode::InvalidArgument, procedure);
    *out = wrap(std::move(path));
    return nullptr;
}

// Runs one row on a live path.
template <typename Answer>
KIVErr query(KIVContainer container, const char* procedure, bool hasOut, Answer answer) {
    // The answer may return nothing or a KIVErr; intersect and stroke use the second form to
    // report failures found once the path is in hand.
    return queryInstance<PathData>(container, kSignature, procedure, hasOut, answer);
}

KIVErr KIV_CALL getPathType(KIVContainer container, KIVInt32* type) {
    // Writes through type without a test of its own: the pointer goes to query as hasOut, which
    // has to stop a null before this runs. The other rows with a required result do the same.
    return query(container, "ROVPathGetPathTypeProc", type, [&](const PathData& path) { *type = path.type; });
}

// The arrays answered are borrowed from the path's own vectors, not copied, so they are good only
// while the caller keeps the container alive. The count is in ops; the points array holds twice as
// many floats.
KIVErr answerArrays(KIVContainer container, const char* procedure, KIVInt32* count, const float** points,
                    const KIVInt32** ops, KIVInt32* flags) {
    countRowCall(procedure);
    // Passes true for hasOut because no single result is required: each pointer is tested below
    // and a null one is skipped.
    return query(container, procedure, true, [&](const PathData& path) {
        if (count) *count = static_cast<KIVInt32>(path.ops.size());
        if (points) *points = path.points.data();
        if (ops) *ops = path.ops.data();
        if (flags) *flags = path.flags;
    });
}

KIVErr KIV_CALL getPathPoints(KIVContainer path, KIVInt32* count, const float** points, const KIVInt32** ops,
                              KIVInt32* flags) {
    return answerArrays(path, "ROVPathGetPathPointsProc", count, points, ops, flags);
}

// Gives the same answer as getPathPoints; only the procedure name counted and reported differs.
KIVErr KIV_CALL getPathData(KIVContainer path, KIVInt32* count, const float** points, const KIVInt32** ops,
                            KIVInt32* flags) {
    return answerArrays(path, "ROVPathGetPathDataProc", count, points, ops, flags);
}

KIVErr KIV_CALL getBoundingBox(KIVContainer container, const KIVMatrix* matrix, float box[4]) {
    return query(container, "ROVPathGetBoundingBoxProc", box,
                 [&](const PathData& path) { unitedBounds(path, matrix, box); });
}

KIVErr KIV_CALL transform(KIVContainer container, const KIVMatrix* matrix, KIVContainer* out) {
    // Cleared before the lookup, so a call that fails on the container leaves null rather than a
    // stale value the caller might release.
    if (out) *out = nullptr;
    return query(container, "ROVPathTransformProc", out,
                 [&](const PathData& path) { *out = wrap(transformed(path, matrix)); });
}

// The path behind a live container of either operand, else null (logged).
const PathData* pathOf(KIVContainer container, const char* procedure) {
    return static_cast<PathData*>(hostInstance(container, kSignature, procedure));
}

KIVErr KIV_CALL intersect(KIVContainer container, KIVContainer other, KIVContainer* out) {
    static const char* procedure = "ROVPathIntersectProc";
    if (out) *out = nullptr;
    return query(container, procedure, out, [&](const PathData& path) -> KIVErr {
        // The second operand is looked up inside the callback, after the first has been found
        // live, so a bad first container is reported before a bad second one. Both may be the same
        // container, since neither path is changed.
        const PathData* second = pathOf(other, procedure);
        if (second == nullptr) return hostError(HostErrorCode::InvalidContainer, procedure);
        *out = wrap(intersected(path, *second));
        return nullptr;
    });
}

KIVErr KIV_CALL optimize(KIVContainer container, KIVContainer* out) {
    if (out) *out = nullptr;
    return query(container, "ROVPathOptimizeProc", out,
                 [&](const PathData& path) { *out = wrap(optimized(path)); });
}

KIVErr KIV_CALL stroke(KIVContainer container, const ROVStrokeParams* params, float flatness, KIVInt32,
                       KIVContainer* out) {
    static const char* procedure = "ROVPathStrokeProcV3";
    if (out) *out = nullptr;
    // Both pointers are folded into hasOut because the callback dereferences params as well as
    // out.
    return query(container, procedure, out && params, [&](const PathData& path) -> KIVErr {
        std::optional<PathData> outline = strokeOutline(path, *params, flatness);
        // No outline means the settings or coordinates were refused, and coordinates are judged
        // after thin pens are magnified. A width of 4 is scaled by 16 / 4 = 4, so a coordinate of
        // 3,000,000 becomes 12,000,000, passes the limit of 10,000,000 and ends here.
        if (!outline) return hostError(HostErrorCode::InvalidArgument, procedure);
        *out = wrap(std::move(*outline));
        return nullptr;
    });
}

KIVErr KIV_CALL inPath(KIVContainer container, const KIVInt32 rect[4], const KIVMatrix* matrix,
                       KIVInt32* answer) {
    static const char* procedure = "ROVPathInPathProcV2";
    if (answer) *answer = 0;
    // Needs its own test since hasOut covers only the answer pointer. It runs before the container
    // is looked at, so a null rect is the error reported even when the container is bad too.
    if (rect == nullptr) return hostError(HostErrorCode::InvalidArgument, procedure);
    return query(container, procedure, answer,
                 [&](const PathData& path) { *answer = rectangleInPath(path, rect, matrix); });
}

}  // namespace

// Gives code outside this namespace the same wrapping as the rows use, so paths made by the host
// and by callers cannot be told apart by signature or destroyer.
KIVContainer newHostPath(PathData path) { return wrap(std::move(path)); }

bool pathDataOf(KIVContainer container, PathData& out, const char* procedure) {
    // Held across both the lookup and the copy: the pointer from pathOf refers into the
    // container's instance, which another thread could otherwise release midway.
    HostLock lock(hostMutex());
    const PathData* path = pathOf(container, procedure);
    if (path == nullptr) return false;
    // A full copy, so the caller can work on it after the lock is gone. On failure out is left
    // untouched.
    out = *path;
    return true;
}

void registerPathInterfaces() {
    // Creation sits in an interface of its own because it needs no path to act on; the rows of the
    // second one take a live path container first. The interface name there must match the one
    // wrap gives its objects.
    registerHostInterface<ROVNewPathList>("ROVNewPathInterface",
                                          {{"NewPath", "ROVNewPathNewPathV4", &newPath}});
    registerHostInterface<ROVPathList>("ROVPathInterface",
                                       {
                                           {"GetPathType", "ROVPathGetPathTypeProc", &getPathType},
                                           {"GetPathPoints", "ROVPathGetPathPointsProc", &getPathPoints},
                                           {"GetPathData", "ROVPathGetPathDataProc", &getPathData},
                                           {"GetBoundingBox", "ROVPathGetBoundingBoxProc", &getBoundingBox},
                                           {"Transform", "ROVPathTransformProc", &transform},
                                           {"Intersect", "ROVPathIntersectProc", &intersect},
                                           {"Stroke", "ROVPathStrokeProcV3", &stroke},
                                           {"Optimize", "ROVPathOptimizeProc", &optimize},
                                           {"InPath", "ROVPathInPathProcV2", &inPath},
                                       });
}

}  // namespace kivhost
