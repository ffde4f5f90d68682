#include "kiv/kiv_rov.h"
#include "lintel/CreateObject.h"
#include "lintel/IDocument.h"
#include "lintel/IHierarchy.h"
#include "lintel/IViewPortAttributes.h"
#include "lintel/InterfacePtr.h"
#include "vividoc/HostObjects.h"
#include "vividoc_capture/IVividocUtils.h"
#include "vividoc_capture/PortOperations.h"
#include "vividoc_exporter/ButtonGeneratorData.h"
#include "vividoc_exporter/ButtonStateCapture.h"
#include "vividoc_helpers/Matrices.h"
#include "vividoc_helpers/NumericHelpers.h"

#include <cmath>

namespace vividoc {
namespace {

constexpr std::int32_t kResolutionAttribute = 0x20503;
constexpr double kScreenResolution = 72.0;
constexpr KIVInt32 kStateBitsPerPixel = 32;
constexpr KIVInt32 kStatePortOption = 0x12007;

double backingResolution(ITSUnknown* view) {
    const InterfacePtr<IViewPortAttributes> attributes(view, UseDefaultIID());
    double resolution = kScreenResolution;
    if (attributes && attributes->GetAttr(kResolutionAttribute, &resolution) && resolution > 0) return resolution;
    // Returns the constant rather than the variable, which GetAttr may have filled with zero or a
    // negative value.
    return kScreenResolution;
}

CROVColorSpace stateColorSpace(const UIDRef& button) {
    const InterfacePtr<IVividocUtils> utils(static_cast<IVividocUtils*>(UtilsBoss::QueryUtils(kVividocUtilsIID)));
    const InterfacePtr<IDocument> document(
        button.database ? static_cast<IDocument*>(button.database->Instantiate(button.database->GetRootUID(),
                                                                               kDocumentIID))
                        : nullptr);
    if (utils) {
        CROVColorSpace space(utils->GetExportColorSpace(document.get(), true), true);
        if (!space.empty()) return space;
    }
    // Plain RGB is used when the utility is absent or has no export space to give for the
    // document.
    return NewROVBaseColorSpace(kROVFamilyRGB, true, true, true, false, false);
}

}  // namespace

RasterStatePort MakeRasterStatePort(const ButtonGenerator& generator, const UIDRef& button, const TSRect& bounds) {
    RasterStatePort made;
    made.toDocument = {1, 0, 0, 1, 0, 0};
    // A scale of 2 at 144 units of resolution gives 2 * 144 / 72 = 4 pixels per unit.
    const double factor = generator.scale * backingResolution(generator.backingView) / kScreenResolution;
    const InterfacePtr<ITransform> transform(
        static_cast<ITransform*>(InstantiateFromUIDRef(button, kPasteboardTransformIID)));
    const TSMatrix pasteboard = transform ? transform->InnerToPasteboardMatrix() : TSMatrix{};
    double xs = 0, ys = 0;
    // The translation is passed as zero because only the axis scales matter for the raster's size.
    MatrixAbsScales({float(pasteboard.a), float(pasteboard.b), float(pasteboard.c), float(pasteboard.d), 0, 0}, xs,
                    ys);
    xs = std::fabs(xs * factor);
    ys = std::fabs(ys * factor);
    const double width = RoundUpReal((bounds.right - bounds.left) * xs);
    const double height = RoundUpReal((bounds.bottom - bounds.top) * ys);
    // A state of no width or height holds no pixel: it stays empty, as a
    // state drawn as vectors does, and fails nothing.
    if (std::isfinite(width) && std::isfinite(height) && (width <= 0 || height <= 0)) return made;
    // Huge or not finite: no raster is allocated for it.
    if (!RasterSizeFits(width, height) || !(xs > 0) || !(ys > 0)) {
        // Tells the caller that the size was refused, as opposed to a state that is merely empty.
        made.tooLarge = true;
        return made;
    }
    // Takes pixels back to the button's units: at 4 pixels per unit, a state 50 by 20 has 200 by
    // 80 pixels and each one spans 0.25.
    made.toDocument = {float(1 / xs), 0, 0, float(1 / ys), 0, 0};
    const CROVColorSpace space = stateColorSpace(button);
    if (space.empty()) return made;
    const KIVInt32 size[4] = {0, 0, KIVInt32(width), KIVInt32(height)};
    CROVRasterPort raster(NewROVAllocImage(space, size, kStateBitsPerPixel), true);
    if (raster.empty()) return made;
    SetPortOption(raster.port(), kStatePortOption);
    // Lets the state be drawn in the button's own units while the port turns them into pixels.
    CallPort<kivclient::ROVPortRows::Scale>(raster.port(), float(xs), float(ys));
    made.port = raster;
    return made;
}

}  // namespace vividoc
