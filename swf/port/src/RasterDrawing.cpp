/*
 * Builds RGB images with a host raster port over them and redraws existing images through such a
 * port. The image and its port travel together in a RasterCanvas, and RedrawnImage keeps only the
 * image once drawing has succeeded.
 */
#include "RasterDrawing.h"

#include "kivhandles/HostOperations.h"
#include "vantryport/PortMatrix.h"

namespace vantry {

using KIV_T_MT::CROVImage;
using KIV_T_MT::CROVRasterPort;
using Rows = kivclient::ROVPortRows;

RasterCanvas NewRasterCanvas(const KIVInt32 bounds[4], bool withAlpha, bool erase) {
    const KIV_T_MT::CROVColorSpace rgb(
        KIV_T_MT::CROVColorSpace::adopt(KIV_T_MT::NewROVBaseColorSpace(kROVFamilyRGB, withAlpha)));
    CROVImage image(CROVImage::adopt(KIV_T_MT::NewROVImage(rgb, bounds, withAlpha ? 32 : 24, 0)));
    std::optional<CROVRasterPort> port = KIV_T_MT::NewROVRasterPort(image, erase);
    if (!port) KIV_T_MT::ThrowMissingInterface();
    return {std::move(image), std::move(*port)};
}

void CheckRasterPort(const CROVRasterPort& port) {
    KIV_T_MT::Check(port.proc<Rows::GetKIVError>()(port.get()));
}

CROVImage RedrawnImage(const CROVImage& image, bool withAlpha) {
    KIVInt32 bounds[4] = {};
    image.GetBounds(bounds);
    RasterCanvas canvas = NewRasterCanvas(bounds, withAlpha, true);
    const KIVMatrix identity = kIdentityMatrix;
    KIV_T_MT::Check(canvas.port.proc<Rows::Image>()(canvas.port.get(), image.get(), &identity, 0));
    // The call's own result and the error held by the port are checked separately, so neither kind
    // of failure yields a half-drawn image.
    CheckRasterPort(canvas.port);
    return std::move(canvas.image);
}

}  // namespace vantry
