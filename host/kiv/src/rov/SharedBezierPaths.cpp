/*
 * Keeps a growing path in a container that outlines are appended to one after another, so that a
 * caller can collect them and read the total. A caller makes the container, host code adds to it
 * through appendToSharedPath, getState exposes the accumulated arrays and reset empties them for
 * another round. The two arrays move together, with two floats in points for each op.
 */
#include "PathGeometry.h"
#include "RovServices.h"
#include "core/Containers.h"
#include "core/Errors.h"
#include "core/HostLock.h"
#include "core/ListedRows.h"
#include "core/ROVPaintPathLists.h"
#include "core/Registry.h"
#include "core/ServiceQuery.h"
#include "kiv/kiv_rov.h"

#include <vector>

namespace kivhost {
namespace {

constexpr const char* kSignature = "ROVHostSharedBezierPath";

// A container that callers append outlines to; it grows past its capacity.
struct SharedBezierPath {
    std::vector<KIVInt32> ops;
    std::vector<float> points;
};

void KIV_CALL destroyPath(void* instance) { delete static_cast<SharedBezierPath*>(instance); }

// The capacity only reserves room: the new path is empty, and a capacity of 0 is valid.
KIVErr KIV_CALL newSharedPath(KIVContainer* out, KIVInt32 capacity) {
    static const char* procedure = "ROVNewSharedBezierPathProc";
    if (out) *out = nullptr;
    if (out == nullptr || capacity < 0) return hostError(HostErrorCode::InvalidArgument, procedure);
    auto* path = new SharedBezierPath;
    path->ops.reserve(capacity);
    // Widened before doubling: a capacity of 1,500,000,000 gives 3,000,000,000, which a 32-bit
    // signed product could not hold.
    path->points.reserve(2 * static_cast<size_t>(capacity));
    *out = newHostObject(kSignature, {"ROVSharedBezierPathInterface"}, path, &destroyPath);
    return nullptr;
}

KIVErr KIV_CALL reset(KIVContainer container) {
    return queryInstance<SharedBezierPath>(container, kSignature, "ROVSharedBezierPathResetProc", true,
                                           [](SharedBezierPath& path) {
                                               // Clearing keeps the vectors' storage, so refilling
                                               // up to the earlier size needs no new allocation.
                                               path.ops.clear();
                                               path.points.clear();
                                           });
}

// The arrays are borrowed from the vectors. A later append can reallocate them and a reset empties
// them, so callers must ask again after either. Null result pointers are skipped, hence true for
// hasOut.
KIVErr KIV_CALL getState(KIVContainer container, KIVInt32* count, const KIVInt32** ops,
                         const float** points) {
    return queryInstance<SharedBezierPath>(container, kSignature, "ROVSharedBezierPathGetStateProc", true,
                                           [&](const SharedBezierPath& path) {
                                               if (count) *count = static_cast<KIVInt32>(path.ops.size());
                                               if (ops) *ops = path.ops.data();
                                               if (points) *points = path.points.data();
                                           });
}

}  // namespace

bool appendToSharedPath(KIVContainer container, const PathData& outline, const char* procedure) {
    // Spans the lookup and both inserts, so a thread that takes the same lock never finds ops
    // without their points.
    HostLock lock(hostMutex());
    auto* path = static_cast<SharedBezierPath*>(hostInstance(container, kSignature, procedure));
    if (path == nullptr) return false;
    // Ops are added as they stand with nothing put between outlines, so an outline that does not
    // open with a move would carry on the previous one. The outline's flags, flatness and type are
    // not kept.
    path->ops.insert(path->ops.end(), outline.ops.begin(), outline.ops.end());
    path->points.insert(path->points.end(), outline.points.begin(), outline.points.end());
    return true;
}

// Appending has no row here: it is reached only from host code, while callers create, reset and
// read.
void registerSharedBezierPathInterface() {
    registerHostInterface<ROVSharedBezierPathList>(
        "ROVSharedBezierPathInterface", {
                                            {"NewPath", "ROVNewSharedBezierPathProc", &newSharedPath},
                                            {"Reset", "ROVSharedBezierPathResetProc", &reset},
                                            {"GetState", "ROVSharedBezierPathGetStateProc", &getState},
                                        });
}

}  // namespace kivhost
