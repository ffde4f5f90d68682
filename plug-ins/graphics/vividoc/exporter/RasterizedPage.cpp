#include "RasterizedPage.h"

#include "PageScopes.h"

#include "kivclient/KIV_NT_NMT.h"
#include "lintel/IViewGraphicsPort.h"
#include "lintel/InterfacePtr.h"
#include "lintel/SnapshotUtilsEx.h"
#include "vividoc/HostHandles.h"
#include "vividoc/ObjectPorts.h"
#include "vividoc_capture/PortOperations.h"
#include "vividoc_helpers/ItemBounds.h"
#include "vividoc_helpers/Matrices.h"
#include "vividoc_helpers/PageGeometry.h"

#include <cmath>
#include <map>

namespace vividoc {
namespace {

constexpr std::int32_t kRasterizeError = 0x20508;
// Where the item lies within its spread: the snapshot lays the target spread's
// pages out side by side from the spread's own origin, not where the spread
// lies among the others.
constexpr std::int32_t kWithinSpreadBounds = 2;
constexpr std::int32_t kSnapshotFlags = 512;
constexpr std::int32_t kTransparencyMode = 3;
constexpr std::int32_t kRGBFamily = 1;

KIVMatrix kivOf(const TSMatrix& m) {
    return {float(m.a), float(m.b), float(m.c), float(m.d), float(m.tx), float(m.ty)};
}

// The raster holds the frame's pixels: the page is scaled as the movie's frame
// scales it, by its tighter side.
double rasterScale(const TSRect& rect, const VividocExportOptions& options) {
    const double width = rect.right - rect.left;
    const double height = rect.bottom - rect.top;
    const FrameSize frame = ComputeMovieFrameSize(width, height, options.fit);
    const double byWidth = frame.width / width;
    const double byHeight = frame.height / height;
    return byHeight < byWidth - 1e-8 ? byHeight : byWidth;
}

}  // namespace

std::int32_t DrawRasterizedPage(ITSUnknown* view, const UIDRef& item, const UIDRef& target,
                                const VividocExportOptions& options) {
    TSRect rect;
    GetItemBounds(item, rect, options.spreads, kWithinSpreadBounds);
    // A page of no width or height holds no pixel: its frame stays empty,
    // where its scale would be a division by zero.
    if (!(rect.right - rect.left > 0) || !(rect.bottom - rect.top > 0)) return 0;
    const double scale = rasterScale(rect, options);
    SnapshotUtilsEx snapshot(rect, target, scale, scale, options.rasterResolution, options.rasterResolution, 0.0,
                             kRGBFamily, 0, 0);
    const std::int32_t drawn = snapshot.Draw(kSnapshotFlags, 1, 0.0, 1, kTransparencyMode, nullptr,
                                             {{0x7C0B, 1.0}, {0x10881, 1.0}}, 0);
    if (drawn == 1) return kRasterizeError;
    if (drawn != 0) return drawn;
    const CROVImage image(snapshot.GetImage());
    if (image.empty()) return kRasterizeError;
    KIVInt32 bounds[4] = {};
    if (const KIVErr error = image.proc<kivclient::ROVImageRows::GetBounds>()(image.get(), bounds))
        KIV_NT_NMT::RaiseKIVError(error);
    const double imageWidth = bounds[2] - bounds[0];
    const double imageHeight = bounds[3] - bounds[1];
    if (imageWidth <= 0 || imageHeight <= 0) return kRasterizeError;
    // The image covers the item's rectangle in the target's space; the view
    // draws in the item's own space, so a page is brought back from where it
    // lies in its spread.
    const KIVMatrix onRect = {float((rect.right - rect.left) / imageWidth), 0, 0,
                              float((rect.bottom - rect.top) / imageHeight), float(rect.left), float(rect.top)};
    KIVMatrix placed = onRect;
    if (item.uid != target.uid) {
        KIVMatrix intoItem;
        InvertMatrix(intoItem, kivOf(InnerToParentOf(item)));
        ConcatMatrix(placed, onRect, intoItem);
    }
    const InterfacePtr<IViewGraphicsPort> graphics(
        view ? static_cast<IViewGraphicsPort*>(view->QueryInterface(kViewGraphicsPortIID)) : nullptr);
    KIVMatrix matrix = placed;
    if (graphics) ConcatMatrix(matrix, placed, kivOf(graphics->GetMatrix()));
    const CROVPort port = GetObjectROVPort(view);
    if (port.empty()) return kRasterizeError;
    CallPort<kivclient::ROVPortRows::Image>(port, image.get(), static_cast<const KIVMatrix*>(&matrix),
                                            KIVInt32(0));
    return 0;
}

}  // namespace vividoc
