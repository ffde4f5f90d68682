// Font-engine base references (any of its objects is a host container) and
// font instances: a font at a matrix, whose widths are the glyphs' advances
// at unit size through it.
#include "FontServices.h"
#include "Fonts.h"
#include "core/Containers.h"
#include "core/Errors.h"
#include "core/FZLists.h"
#include "core/HostLock.h"
#include "core/ListedRows.h"
#include "core/Registry.h"
#include "core/ServiceQuery.h"
#include "kiv/kiv_fz.h"

namespace kivhost {
namespace {

// Creation and lookup must use the same signature, since it is what query passes along to find a
// FontInstance behind a container.
constexpr const char* kSignature = "FZHostFontInstance";

struct FontInstance {
    KIVContainer font = nullptr;  // held
    KIVMatrix matrix{1, 0, 0, 1, 0, 0};
};

// Gives back the font reference that newFontInstance took, then frees the instance.
void KIV_CALL destroyInstance(void* instance) {
    auto* fontInstance = static_cast<FontInstance*>(instance);
    dropContainer(fontInstance->font);
    delete fontInstance;
}

void KIV_CALL baseAddRef(KIVContainer object) {
    if (object) retainContainer(object);
}

void KIV_CALL baseRelease(KIVContainer object) {
    if (object) dropContainer(object);
}

// Clears the output before any check, so a caller sees null after each failure. The lock spans
// both the font check and the retain, which keeps the two together.
KIVErr KIV_CALL newFontInstance(KIVContainer* out, KIVContainer font, const KIVMatrix* matrix) {
    static const char* procedure = "FZFontInstanceNewFontInstanceProcV3";
    if (out) *out = nullptr;
    HostLock lock(hostMutex());
    if (fontOf(font, procedure) == nullptr) return hostError(HostErrorCode::InvalidContainer, procedure);
    if (out == nullptr) return hostError(HostErrorCode::InvalidArgument, procedure);
    auto* instance = new FontInstance{retainContainer(font)};
    // Without a matrix the instance keeps the identity from its initializer, and its widths are
    // then the plain unit-size advances.
    if (matrix) instance->matrix = *matrix;
    *out = newHostObject(kSignature, {"FZFontInstanceInterface"}, instance, &destroyInstance);
    return nullptr;
}

// Shared path of the getters: hasOut says whether the output pointers are non-null, and answer
// writes through them. An answer may return nothing, or a KIVErr when it can fail itself.
template <typename Answer>
KIVErr query(KIVContainer instance, const char* procedure, bool hasOut, Answer answer) {
    return queryInstance<FontInstance>(instance, kSignature, procedure, hasOut, answer);
}

KIVErr KIV_CALL getFont(KIVContainer instance, KIVContainer* font) {
    // The font is handed out without a retain, so it is borrowed from the instance; a caller
    // keeping it longer needs a reference of its own.
    return query(instance, "FZFontInstanceGetFontProc", font, [&](const FontInstance& i) { *font = i.font; });
}

KIVErr KIV_CALL getMatrix(KIVContainer instance, KIVMatrix* matrix) {
    return query(instance, "FZFontInstanceGetMatrixProc", matrix,
                 [&](const FontInstance& i) { *matrix = i.matrix; });
}

// A glyph the font lacks is "out of range".
KIVErr KIV_CALL getWidth(KIVContainer instance, KIVUInt32 glyph, float* ax, float* ay) {
    static const char* procedure = "FZFontInstanceGetWidthProc";
    // An advance is a direction and not a position, so only a, b, c and d take part and the
    // matrix's translation is left out. With a = d = 12 and b = c = 0, an advance of (0.5, 0)
    // becomes (6, 0); with a = d = 0, b = 12 and c = -12 it becomes (0, 6).
    return query(instance, procedure, ax && ay, [&](const FontInstance& i) -> KIVErr {
        float x = 0, y = 0;
        if (!glyphAdvance(i.font, glyph, x, y, procedure))
            return hostError(HostErrorCode::OutOfRange, procedure);
        *ax = i.matrix.a * x + i.matrix.c * y;
        *ay = i.matrix.b * x + i.matrix.d * y;
        return nullptr;
    });
}

}  // namespace

void registerFontInstanceInterfaces() {
    registerHostInterface<FZBaseInterfaceList>("FZBaseInterface",
                                               {
                                                   {"AddRef", "FZBaseAddRefProc", &baseAddRef},
                                                   {"Release", "FZBaseReleaseProc", &baseRelease},
                                               });
    // The interface name here has to match the one newFontInstance gives to newHostObject.
    registerHostInterface<FZFontInstanceInterfaceList>(
        "FZFontInstanceInterface",
        {
            {"NewFontInstance", "FZFontInstanceNewFontInstanceProcV3", &newFontInstance},
            {"GetFont", "FZFontInstanceGetFontProc", &getFont},
            {"GetMatrix", "FZFontInstanceGetMatrixProc", &getMatrix},
            {"GetWidth", "FZFontInstanceGetWidthProc", &getWidth},
        });
}

}  // namespace kivhost
