#include "RovObjects.h"
#include "RovServices.h"
#include "core/Containers.h"
#include "core/Errors.h"
#include "core/HostLock.h"
#include "core/Registry.h"
#include "core/ServiceQuery.h"

#include <vector>

namespace kivhost {
namespace {

constexpr const char* kSignature = "ROVHostPaint";

// A constant colour or an image with its matrix and flags; the paint holds a
// reference on its colour space or image.
struct Paint {
    KIVInt32 type = kROVPaintConstant;
    KIVContainer object = nullptr;
    std::vector<float> values;
    KIVMatrix matrix{1, 0, 0, 1, 0, 0};
    KIVInt32 flags = 0;
};

void KIV_CALL destroyPaint(void* instance) {
    auto* paint = static_cast<Paint*>(instance);
    dropContainer(paint->object);
    delete paint;
}

KIVContainer wrap(Paint* paint) {
    paint->object = retainContainer(paint->object);
    return newHostObject(kSignature, {"ROVPaintInterface"}, paint, &destroyPaint);
}

float clamped(float value) { return value < 0 ? 0 : value > 1 ? 1 : value; }

// The colour as R, G, B (simple formulas, no colour management); spot tints stay raw.
std::vector<float> rgbOf(const ColorSpace& cs, const float* colour) {
    switch (cs.family) {
    case kROVFamilyGray:
        return {colour[0], colour[0], colour[0]};
    case kROVFamilyCMYK: {
        const float white = 1 - clamped(colour[3]);
        return {(1 - clamped(colour[0])) * white, (1 - clamped(colour[1])) * white,
                (1 - clamped(colour[2])) * white};
    }
    case kROVFamilyLab: {
        const float lightness = clamped(colour[0] / 100);
        return {lightness, lightness, lightness};
    }
    case kROVFamilySpot:
        return {colour[0]};
    default:
        return {colour[0], colour[1], colour[2]};
    }
}

KIVErr KIV_CALL newConstantServer(KIVContainer* out, KIVContainer colorSpace, const float* values) {
    static const char* procedure = "ROVNewConstantServerProcV3";
    if (out) *out = nullptr;
    HostLock lock(hostMutex());
    ColorSpace* cs = colorSpaceOf(colorSpace, procedure);
    if (cs == nullptr) return hostError(HostErrorCode::InvalidContainer, procedure);
    if (out == nullptr || values == nullptr) return hostError(HostErrorCode::InvalidArgument, procedure);
    auto* paint =
        new Paint{kROVPaintConstant, colorSpace, std::vector<float>(values, values + numComponents(*cs))};
    *out = wrap(paint);
    return nullptr;
}

KIVErr KIV_CALL newImageServer(KIVContainer* out, KIVContainer image, const KIVMatrix* matrix, KIVInt32 flags,
                               KIVInt32) {
    static const char* procedure = "ROVNewImageServerProcV4";
    if (out) *out = nullptr;
    HostLock lock(hostMutex());
    if (hostInstance(image, kImageSignature, procedure) == nullptr)
        return hostError(HostErrorCode::InvalidContainer, procedure);
    if (out == nullptr) return hostError(HostErrorCode::InvalidArgument, procedure);
    auto* paint = new Paint{kROVPaintImage, image, {}};
    if (matrix) paint->matrix = *matrix;
    paint->flags = flags;
    *out = wrap(paint);
    return nullptr;
}

// Runs one getter on a live paint.
template <typename Answer>
KIVErr query(KIVContainer container, const char* procedure, bool hasOut, Answer answer) {
    return queryInstance<Paint>(container, kSignature, procedure, hasOut, answer);
}

KIVErr invalidArgument(const char* procedure) { return hostError(HostErrorCode::InvalidArgument, procedure); }

KIVErr KIV_CALL getType(KIVContainer container, KIVInt32* type) {
    return query(container, "ROVPaintGetTypeProc", type, [&](const Paint& paint) { *type = paint.type; });
}

KIVErr KIV_CALL getColorSpace(KIVContainer container, KIVContainer* colorSpace) {
    static const char* procedure = "ROVPaintGetColorSpaceProcV2";
    if (colorSpace) *colorSpace = nullptr;
    return query(container, procedure, colorSpace, [&](const Paint& paint) {
        *colorSpace =
            paint.type == kROVPaintConstant ? paint.object : imageColorSpace(paint.object, procedure);
    });
}

KIVErr KIV_CALL getConstantValues(KIVContainer container, float* values) {
    static const char* procedure = "ROVPaintGetConstantValuesProc";
    return query(container, procedure, values, [&](const Paint& paint) -> KIVErr {
        if (paint.type != kROVPaintConstant) return invalidArgument(procedure);
        const ColorSpace& cs = *colorSpaceOf(paint.object, procedure);
        const bool alpha = hasAlpha(cs);
        float* next = values;
        if (alpha) *next++ = paint.values[0];
        for (float value : rgbOf(cs, paint.values.data() + (alpha ? 1 : 0))) *next++ = value;
        return nullptr;
    });
}

KIVErr KIV_CALL getImageParameters(KIVContainer container, KIVContainer* image, KIVMatrix* matrix,
                                   KIVInt32* flags) {
    static const char* procedure = "ROVPaintGetImageParametersV4Proc";
    if (image) *image = nullptr;
    return query(container, procedure, true, [&](const Paint& paint) -> KIVErr {
        if (paint.type != kROVPaintImage) return invalidArgument(procedure);
        if (image) *image = paint.object;
        if (matrix) *matrix = paint.matrix;
        if (flags) *flags = paint.flags;
        return nullptr;
    });
}

}  // namespace

void registerPaintInterfaces() {
    registerHostInterface("ROVNewPaintInterface",
                          {
                              {"NewConstantServer", "ROVNewConstantServerProcV3", &newConstantServer},
                              {"NewImageServer", "ROVNewImageServerProcV4", &newImageServer},
                          });
    registerHostInterface("ROVPaintInterface",
                          {
                              {"GetType", "ROVPaintGetTypeProc", &getType},
                              {"GetColorSpace", "ROVPaintGetColorSpaceProcV2", &getColorSpace},
                              {"GetConstantValues", "ROVPaintGetConstantValuesProc", &getConstantValues},
                              {"GetImageParameters", "ROVPaintGetImageParametersV4Proc", &getImageParameters},
                          });
}

}  // namespace kivhost
