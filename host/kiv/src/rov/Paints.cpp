/*
 * Builds paint objects for clients and for the host, answers queries about them and converts their
 * colours. A maker checks what it was given, fills a plain Paint through newPaint and passes it to
 * wrap, which takes the reference on its object and ties it to kSignature and destroyPaint.
 * Getters come back to the Paint through query and refuse a paint of the wrong type, while
 * describePaint copies one into a PaintView. A wrapped paint is not altered again: the conversions
 * end in newConstantIn, which makes a new one.
 */
#include "RovObjects.h"
#include "RovServices.h"
#include "core/Containers.h"
#include "core/Errors.h"
#include "core/HostLock.h"
#include "core/ListedRows.h"
#include "core/ROVPaintPathLists.h"
#include "core/Registry.h"
#include "core/ServiceQuery.h"
#include "kiv/kiv_plugin.h"
#include "plugin/PlugInServices.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace kivhost {
namespace {

// The tag wrap gives each paint and hostInstance is asked for later. The casts from an untyped
// instance to Paint rest on that match.
constexpr const char* kSignature = "ROVHostPaint";

// A constant colour or an image with its matrix and flags, a pattern with its
// step pair, matrix and the image of its cell (may be none), a composite of
// component paints, or a bare object of
// another type; the paint holds a reference on its colour space, image and
// components.
struct Paint {
    // Decides which of the other fields carry meaning; the rest keep their defaults.
    KIVInt32 type = kROVPaintConstant;
    // The colour space of a constant, the image of an image, soft mask or pattern paint, or the
    // client of an EPS paint. Composites, shadings and bare typed paints leave it null.
    KIVContainer object = nullptr;
    // Filled for constants: alpha first when the colour space has it, then the colour components
    // in the space's own order.
    std::vector<float> values;
    // Places an image, soft mask or EPS client. A pattern uses patternMatrix instead and leaves
    // this one at identity.
    KIVMatrix matrix{1, 0, 0, 1, 0, 0};
    KIVInt32 flags = 0;
    float step[2] = {};
    double patternMatrix[6] = {1, 0, 0, 1, 0, 0};
    // Each entry carries a reference taken in newCompositePaint, which destroyPaint gives back.
    std::vector<KIVContainer> components;
    // Whether convertCompositeToProcess may flatten this composite.
    bool convertible = false;
    // Axial and radial shadings: from (x, y), to (x, y), the two radii, and the
    // colour at each end as R, G, B, A.
    float geometry[6] = {};
    float ends[8] = {};
};

// Members left out keep their defaults above.
Paint* newPaint(KIVInt32 type, KIVContainer object = nullptr, std::vector<float> values = {}) {
    auto* paint = new Paint;
    paint->type = type;
    // Only borrowed at this point; wrap takes the reference. A paint thrown away before wrap must
    // therefore not drop its object.
    paint->object = object;
    paint->values = std::move(values);
    return paint;
}

// Undoes wrap and newCompositePaint: the references go first, since the Paint holds the only list
// of them, then the Paint itself.
void KIV_CALL destroyPaint(void* instance) {
    auto* paint = static_cast<Paint*>(instance);
    dropContainer(paint->object);
    for (KIVContainer component : paint->components) dropContainer(component);
    delete paint;
}

// The last step of every maker, to be run once per paint, after its fields are set. It retains the
// object but not the components, which are retained as they are added. The interface name must
// match the one in registerPaintInterfaces.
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
        // Black scales down what each ink leaves. With C 0.2, M 0, Y 0, K 0.5, white is 0.5 and
        // the result is 0.4, 0.5, 0.5.
        const float white = 1 - clamped(colour[3]);
        return {(1 - clamped(colour[0])) * white, (1 - clamped(colour[1])) * white,
                (1 - clamped(colour[2])) * white};
    }
    case kROVFamilyLab: {
        // Only the lightness is used, brought from 0..100 to 0..1, so an L of 50 gives a grey of
        // 0.5 whatever the other two components are.
        const float lightness = clamped(colour[0] / 100);
        return {lightness, lightness, lightness};
    }
    case kROVFamilySpot:
        // One value instead of three: callers that need R, G, B must resolve the ink first, as
        // rgbaOf does.
        return {colour[0]};
    default:
        return {colour[0], colour[1], colour[2]};
    }
}

KIVErr KIV_CALL newConstantServer(KIVContainer* out, KIVContainer colorSpace, const float* values) {
    static const char* procedure = "ROVNewConstantServerProcV3";
    // Cleared before any check, so a failed call leaves null and not a stale container.
    if (out) *out = nullptr;
    HostLock lock(hostMutex());
    ColorSpace* cs = colorSpaceOf(colorSpace, procedure);
    if (cs == nullptr) return hostError(HostErrorCode::InvalidContainer, procedure);
    if (out == nullptr || values == nullptr) return hostError(HostErrorCode::InvalidArgument, procedure);
    // The colour space decides how many floats are read, so the caller's array must hold at least
    // that many, alpha included.
    auto* paint =
        newPaint(kROVPaintConstant, colorSpace, std::vector<float>(values, values + numComponents(*cs)));
    *out = wrap(paint);
    return nullptr;
}

KIVErr KIV_CALL newImageServer(KIVContainer* out, KIVContainer image, const KIVMatrix* matrix, KIVInt32 flags,
                               KIVInt32) {
    static const char* procedure = "ROVNewImageServerProcV4";
    if (out) *out = nullptr;
    HostLock lock(hostMutex());
    // The image must be a live host image before the paint stores it, because later readers hand
    // it on as one.
    if (hostInstance(image, kImageSignature, procedure) == nullptr)
        return hostError(HostErrorCode::InvalidContainer, procedure);
    if (out == nullptr) return hostError(HostErrorCode::InvalidArgument, procedure);
    auto* paint = newPaint(kROVPaintImage, image);
    // A null matrix leaves the identity from the defaults.
    if (matrix) paint->matrix = *matrix;
    paint->flags = flags;
    *out = wrap(paint);
    return nullptr;
}

// An EPS client as a paint of its own type; the paint holds the client.
KIVErr KIV_CALL newEPSServer(KIVContainer* out, KIVContainer client, const KIVMatrix* matrix, KIVInt32 flags,
                             KIVInt32) {
    static const char* procedure = "ROVNewEPSServerProcV4";
    if (out) *out = nullptr;
    if (!isEPSClient(client)) return hostError(HostErrorCode::InvalidContainer, procedure);
    if (out == nullptr) return hostError(HostErrorCode::InvalidArgument, procedure);
    HostLock lock(hostMutex());
    auto* paint = newPaint(kROVPaintEPSClient, client);
    if (matrix) paint->matrix = *matrix;
    paint->flags = flags;
    *out = wrap(paint);
    return nullptr;
}

// Runs one getter on a live paint.
template <typename Answer>
KIVErr query(KIVContainer container, const char* procedure, bool hasOut, Answer answer) {
    // The answer may return nothing, as in getType, or an error of its own, as the getters that
    // check the paint's type do.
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
        // Relies on the paint having been built over a checked colour space, as newConstantServer
        // and newConstantIn do.
        const ColorSpace& cs = *colorSpaceOf(paint.object, procedure);
        const bool alpha = hasAlpha(cs);
        float* next = values;
        if (alpha) *next++ = paint.values[0];
        // Writes three floats, or the single raw tint for a spot colour, after the alpha if there
        // is one. The caller's buffer must have room for up to four.
        for (float value : rgbOf(cs, paint.values.data() + (alpha ? 1 : 0))) *next++ = value;
        return nullptr;
    });
}

KIVErr KIV_CALL getImageParameters(KIVContainer container, KIVContainer* image, KIVMatrix* matrix,
                                   KIVInt32* flags) {
    static const char* procedure = "ROVPaintGetImageParametersV4Proc";
    if (image) *image = nullptr;
    // Passes true because each output is optional here and is tested on its own below.
    return query(container, procedure, true, [&](const Paint& paint) -> KIVErr {
        if (paint.type != kROVPaintImage) return invalidArgument(procedure);
        // Handed out without an added reference, unlike a component from
        // getPaintServerFromComposite.
        if (image) *image = paint.object;
        if (matrix) *matrix = paint.matrix;
        if (flags) *flags = paint.flags;
        return nullptr;
    });
}

KIVErr KIV_CALL getPatternParameters(KIVContainer container, KIVContainer* content, KIVContainer* tiling,
                                     float step[2], double matrix[6]) {
    static const char* procedure = "ROVPaintGetPatternParametersV4Proc";
    return query(container, procedure, true, [&](const Paint& paint) -> KIVErr {
        if (paint.type != kROVPaintPattern) return invalidArgument(procedure);
        // The cell image, null for a pattern made without one; no reference is added for the
        // caller.
        if (content) *content = paint.object;
        if (tiling) *tiling = nullptr;
        if (step) std::copy_n(paint.step, 2, step);
        if (matrix) std::copy_n(paint.patternMatrix, 6, matrix);
        return nullptr;
    });
}

KIVErr KIV_CALL numCompositePaintServers(KIVContainer container, KIVInt32* count) {
    static const char* procedure = "ROVPaintNumCompositePaintServersProc";
    return query(container, procedure, count, [&](const Paint& paint) -> KIVErr {
        if (paint.type != kROVPaintComposite) return invalidArgument(procedure);
        *count = static_cast<KIVInt32>(paint.components.size());
        return nullptr;
    });
}

KIVErr KIV_CALL getPaintServerFromComposite(KIVContainer container, KIVInt32 index, KIVContainer* out) {
    static const char* procedure = "ROVPaintGetPaintServerFromCompositeProc";
    if (out) *out = nullptr;
    return query(container, procedure, out, [&](const Paint& paint) -> KIVErr {
        if (paint.type != kROVPaintComposite) return invalidArgument(procedure);
        // Valid indices run from 0 to the count less one: three components accept 0 to 2, and an
        // empty composite refuses every index.
        if (index < 0 || size_t(index) >= paint.components.size())
            return hostError(HostErrorCode::OutOfRange, procedure);
        *out = retainContainer(paint.components[index]);
        return nullptr;
    });
}

// The colour of a constant paint as R, G, B with its alpha (1 without).
std::vector<float> rgbaOf(const Paint& paint, const char* procedure) {
    const ColorSpace& cs = *colorSpaceOf(paint.object, procedure);
    const bool alpha = hasAlpha(cs);
    // Steps over the leading alpha so that the colour components start at index 0.
    const float* colour = paint.values.data() + (alpha ? 1 : 0);
    std::vector<float> rgb;
    std::vector<float> inAlternate;
    // A spot tint has no R, G, B of its own. alternateColour turns it into components of another
    // space, left in inAlternate, and those are converted instead. Without an alternate, a tint of
    // 0.25 becomes a grey of 0.75 and a full tint becomes 0.
    if (cs.family != kROVFamilySpot)
        rgb = rgbOf(cs, colour);
    else if (const ColorSpace* alternate = alternateColour(cs, colour[0], inAlternate, procedure))
        rgb = rgbOf(*alternate, inAlternate.data());
    else  // an ink without an alternate is taken as black at its tint
        rgb.assign(3, 1 - clamped(colour[0]));
    rgb.push_back(alpha ? paint.values[0] : 1.0f);
    return rgb;
}

// A constant paint [new] of R, G, B (and alpha when the space has it) in the space.
KIVErr newConstantIn(KIVContainer colorSpace, const std::vector<float>& rgba, KIVContainer* out,
                     const char* procedure) {
    ColorSpace* cs = colorSpaceOf(colorSpace, procedure);
    // Only an RGB space can take the values, as they are stored unconverted.
    if (cs == nullptr || cs->family != kROVFamilyRGB) return hostError(HostErrorCode::Unsupported, procedure);
    std::vector<float> values;
    // Moves alpha from last to first, the order Paint keeps. With 0.5, 0.25, 0 and alpha 1, the
    // stored values are 1, 0.5, 0.25, 0, or just 0.5, 0.25, 0 when the space has no alpha.
    if (hasAlpha(*cs)) values.push_back(rgba[3]);
    values.insert(values.end(), rgba.begin(), rgba.begin() + 3);
    *out = wrap(newPaint(kROVPaintConstant, colorSpace, values));
    return nullptr;
}

// Inks printed over each other: the product of the components' colours.
KIVErr KIV_CALL convertCompositeToProcess(KIVContainer container, KIVContainer processCs, KIVContainer,
                                          KIVContainer* out) {
    static const char* procedure = "ROVPaintConvertCompositeToProcessProcV7";
    if (out) *out = nullptr;
    return query(container, procedure, out, [&](const Paint& paint) -> KIVErr {
        if (paint.type != kROVPaintComposite) return invalidArgument(procedure);
        if (!paint.convertible) return hostError(HostErrorCode::Unsupported, "not convertible");
        // One is neutral for the product, so a convertible composite without components comes out
        // as opaque white.
        std::vector<float> mixed{1, 1, 1, 1};
        for (KIVContainer component : paint.components) {
            // Components can be paints of other types, even composites; one that is not constant
            // stops the whole conversion, with out still null.
            auto* inner = static_cast<Paint*>(hostInstance(component, kSignature, procedure));
            if (inner == nullptr || inner->type != kROVPaintConstant)
                return hostError(HostErrorCode::Unsupported, "not convertible");
            const std::vector<float> rgba = rgbaOf(*inner, procedure);
            // Alpha is multiplied along with the colour. Components 1, 0.5, 0 and 0.5, 0.5, 1,
            // both opaque, give 0.5, 0.25, 0 with alpha 1.
            for (int i = 0; i < 4; ++i) mixed[i] *= rgba[i];
        }
        return newConstantIn(processCs, mixed, out, procedure);
    });
}

KIVErr KIV_CALL cloneToNewCs(KIVContainer container, KIVContainer colorSpace, KIVContainer,
                             KIVContainer* out) {
    static const char* procedure = "ROVPaintCloneToNewCsProcV4";
    if (out) *out = nullptr;
    return query(container, procedure, out, [&](const Paint& paint) -> KIVErr {
        // Only a constant has one colour to carry over; the source paint stays as it was.
        if (paint.type != kROVPaintConstant) return hostError(HostErrorCode::Unsupported, procedure);
        return newConstantIn(colorSpace, rgbaOf(paint, procedure), out, procedure);
    });
}

}  // namespace

// A null cell is allowed and a null matrix means identity, but step must point to two floats. A
// cell that is not a host image yields null.
KIVContainer newPatternPaint(const float step[2], const double matrix[6], KIVContainer cell) {
    HostLock lock(hostMutex());
    if (cell && hostInstance(cell, kImageSignature, "KIVHost_NewTiledPatternPaint") == nullptr)
        return nullptr;
    auto* paint = newPaint(kROVPaintPattern, cell);
    std::copy_n(step, 2, paint->step);
    if (matrix) std::copy_n(matrix, 6, paint->patternMatrix);
    return wrap(paint);
}

KIVContainer newCompositePaint(const KIVContainer* components, KIVInt32 count, bool convertible) {
    HostLock lock(hostMutex());
    auto* paint = newPaint(kROVPaintComposite);
    for (KIVInt32 i = 0; i < count; ++i) {
        if (hostInstance(components[i], kSignature, "KIVHost_NewCompositePaint") == nullptr) {
            // The paint has not been through wrap, so the references taken so far are dropped by
            // hand before it is deleted.
            for (KIVContainer held : paint->components) dropContainer(held);
            delete paint;
            return nullptr;
        }
        // Retained at once, so the composite does not depend on the caller keeping its components.
        // A count of zero or less skips the loop and makes an empty composite.
        paint->components.push_back(retainContainer(components[i]));
    }
    paint->convertible = convertible;
    return wrap(paint);
}

// Carries nothing but its type: no object, values or components.
KIVContainer newTypedPaint(KIVInt32 type) {
    HostLock lock(hostMutex());
    return wrap(newPaint(type));
}

KIVContainer newShadingPaint(KIVInt32 type, const float geometry[6], const float ends[8]) {
    // Both arrays are required, and the type must be one of the two that read them; anything else
    // yields null.
    if ((type != kROVPaintAxial && type != kROVPaintRadial) || geometry == nullptr || ends == nullptr)
        return nullptr;
    HostLock lock(hostMutex());
    auto* paint = newPaint(type);
    std::copy_n(geometry, 6, paint->geometry);
    std::copy_n(ends, 8, paint->ends);
    return wrap(paint);
}

KIVContainer newSoftMaskPaint(KIVContainer image, const KIVMatrix* matrix) {
    HostLock lock(hostMutex());
    if (hostInstance(image, kImageSignature, "KIVHost_NewSoftMaskPaint") == nullptr) return nullptr;
    auto* paint = newPaint(kROVPaintSoftMask, image);
    if (matrix) paint->matrix = *matrix;
    return wrap(paint);
}

// Returns false with the view untouched when the container is not a paint. The image and client in
// the view are borrowed, so they may be used only while the paint still holds them.
bool describePaint(KIVContainer container, PaintView& view, const char* procedure) {
    HostLock lock(hostMutex());
    const auto* paint = static_cast<const Paint*>(hostInstance(container, kSignature, procedure));
    if (paint == nullptr) return false;
    view.type = paint->type;
    view.matrix = paint->matrix;
    view.flags = paint->flags;
    view.image = nullptr;
    // Only a constant sets view.rgba; for other types it keeps what the caller had there.
    if (paint->type == kROVPaintConstant) {
        const std::vector<float> rgba = rgbaOf(*paint, procedure);
        std::copy_n(rgba.begin(), 4, view.rgba);
    } else if (paint->type == kROVPaintImage || paint->type == kROVPaintSoftMask ||
               paint->type == kROVPaintPattern) {
        view.image = paint->object;
    }
    view.client = paint->type == kROVPaintEPSClient ? paint->object : nullptr;
    std::copy_n(paint->step, 2, view.step);
    std::copy_n(paint->geometry, 6, view.geometry);
    std::copy_n(paint->ends, 8, view.ends);
    return true;
}

// Each row ties an entry name and its procedure type name to a function. The procedure names are
// the same strings the functions pass on when they report errors, so the two must be changed
// together.
void registerPaintInterfaces() {
    registerHostInterface<ROVNewPaintList>(
        "ROVNewPaintInterface", {
                                    {"NewConstantServer", "ROVNewConstantServerProcV3", &newConstantServer},
                                    {"NewImageServer", "ROVNewImageServerProcV4", &newImageServer},
                                    {"NewEPSServer", "ROVNewEPSServerProcV4", &newEPSServer},
                                });
    registerHostInterface<ROVPaintList>(
        "ROVPaintInterface",
        {
            {"GetType", "ROVPaintGetTypeProc", &getType},
            {"GetColorSpace", "ROVPaintGetColorSpaceProcV2", &getColorSpace},
            {"GetConstantValues", "ROVPaintGetConstantValuesProc", &getConstantValues},
            {"GetImageParameters", "ROVPaintGetImageParametersV4Proc", &getImageParameters},
            {"GetPatternParameters", "ROVPaintGetPatternParametersV4Proc", &getPatternParameters},
            {"NumCompositePaintServers", "ROVPaintNumCompositePaintServersProc", &numCompositePaintServers},
            {"GetPaintServerFromComposite", "ROVPaintGetPaintServerFromCompositeProc",
             &getPaintServerFromComposite},
            {"ConvertCompositeToProcess", "ROVPaintConvertCompositeToProcessProcV7",
             &convertCompositeToProcess},
            {"CloneToNewCs", "ROVPaintCloneToNewCsProcV4", &cloneToNewCs},
        });
}

}  // namespace kivhost
