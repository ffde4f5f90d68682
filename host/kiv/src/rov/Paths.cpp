#include "PathGeometry.h"
#include "RovServices.h"
#include "core/Containers.h"
#include "core/Errors.h"
#include "core/HostLock.h"
#include "core/Registry.h"
#include "kiv/kiv_rov.h"

namespace kivhost {
namespace {

constexpr const char* kSignature = "ROVHostPath";

void KIV_CALL destroyPath(void* instance) { delete static_cast<PathData*>(instance); }

KIVContainer wrap(PathData path) {
    return newHostObject(kSignature, {"ROVPathInterface"}, new PathData(std::move(path)), &destroyPath);
}

KIVErr KIV_CALL newPath(KIVContainer* out, KIVInt32 count, const float* points, const KIVInt32* ops, KIVInt32,
                        KIVInt32 flags, float flatness, KIVInt32) {
    static const char* procedure = "ROVNewPathNewPathV4";
    if (out) *out = nullptr;
    if (out == nullptr || count < 0 || (count > 0 && (points == nullptr || ops == nullptr)))
        return hostError(HostErrorCode::InvalidArgument, procedure);
    PathData path{std::vector<float>(points, points + 2 * count), std::vector<KIVInt32>(ops, ops + count),
                  flags, flatness, kROVPathFromPoints};
    if (!wellFormed(path.ops)) return hostError(HostErrorCode::InvalidArgument, procedure);
    *out = wrap(std::move(path));
    return nullptr;
}

PathData* pathOf(KIVContainer container, const char* procedure) {
    return static_cast<PathData*>(hostInstance(container, kSignature, procedure));
}

KIVErr KIV_CALL getPathType(KIVContainer container, KIVInt32* type) {
    static const char* procedure = "ROVPathGetPathTypeProc";
    HostLock lock(hostMutex());
    PathData* path = pathOf(container, procedure);
    if (path == nullptr) return hostError(HostErrorCode::InvalidContainer, procedure);
    if (type == nullptr) return hostError(HostErrorCode::InvalidArgument, procedure);
    *type = path->type;
    return nullptr;
}

KIVErr answerArrays(KIVContainer container, const char* procedure, KIVInt32* count, const float** points,
                    const KIVInt32** ops, KIVInt32* flags) {
    HostLock lock(hostMutex());
    PathData* path = pathOf(container, procedure);
    if (path == nullptr) return hostError(HostErrorCode::InvalidContainer, procedure);
    if (count) *count = static_cast<KIVInt32>(path->ops.size());
    if (points) *points = path->points.data();
    if (ops) *ops = path->ops.data();
    if (flags) *flags = path->flags;
    return nullptr;
}

KIVErr KIV_CALL getPathPoints(KIVContainer path, KIVInt32* count, const float** points, const KIVInt32** ops,
                              KIVInt32* flags) {
    return answerArrays(path, "ROVPathGetPathPointsProc", count, points, ops, flags);
}

KIVErr KIV_CALL getPathData(KIVContainer path, KIVInt32* count, const float** points, const KIVInt32** ops,
                            KIVInt32* flags) {
    return answerArrays(path, "ROVPathGetPathDataProc", count, points, ops, flags);
}

KIVErr KIV_CALL getBoundingBox(KIVContainer container, const KIVMatrix* matrix, float box[4]) {
    static const char* procedure = "ROVPathGetBoundingBoxProc";
    HostLock lock(hostMutex());
    PathData* path = pathOf(container, procedure);
    if (path == nullptr) return hostError(HostErrorCode::InvalidContainer, procedure);
    if (box == nullptr) return hostError(HostErrorCode::InvalidArgument, procedure);
    unitedBounds(*path, matrix, box);
    return nullptr;
}

KIVErr KIV_CALL transform(KIVContainer container, const KIVMatrix* matrix, KIVContainer* out) {
    static const char* procedure = "ROVPathTransformProc";
    if (out) *out = nullptr;
    HostLock lock(hostMutex());
    PathData* path = pathOf(container, procedure);
    if (path == nullptr) return hostError(HostErrorCode::InvalidContainer, procedure);
    if (out == nullptr) return hostError(HostErrorCode::InvalidArgument, procedure);
    *out = wrap(transformed(*path, matrix));
    return nullptr;
}

}  // namespace

void registerPathInterfaces() {
    registerHostInterface("ROVNewPathInterface", {{"NewPath", "ROVNewPathNewPathV4", &newPath}});
    registerHostInterface("ROVPathInterface",
                          {
                              {"GetPathType", "ROVPathGetPathTypeProc", &getPathType},
                              {"GetPathPoints", "ROVPathGetPathPointsProc", &getPathPoints},
                              {"GetPathData", "ROVPathGetPathDataProc", &getPathData},
                              {"GetBoundingBox", "ROVPathGetBoundingBoxProc", &getBoundingBox},
                              {"Transform", "ROVPathTransformProc", &transform},
                          });
}

}  // namespace kivhost
