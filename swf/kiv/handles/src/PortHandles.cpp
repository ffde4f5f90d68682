/*
 * Makes a raster port that draws into an image and can erase it first; a missing interface gives
 * nullopt, while a host error goes to Check.
 */
#include "kivhandles/PortHandles.h"

#include "kiv/kiv_rov.h"
#include "kivhandles/HostOperations.h"

namespace KIV_T_MT {

std::optional<CROVRasterPort> NewROVRasterPort(const CROVImage& image, bool erase) {
    if (!EnsureROVNewRasterPortInterface()) return std::nullopt;
    KIVErr error = nullptr;
    KIVContainer port =
        hostTable<kivclient::ROVNewRasterPortRows>.proc<kivclient::ROVNewRasterPortRows::NewImagePort>()(
            image.get(), &error);
    // The port is adopted before the error is examined, so it is released even if Check throws.
    const KIVContainerRef held = KIVContainerRef::adopt(port);
    Check(error);
    CROVRasterPort raster(held.get());
    if (erase && raster.usable()) Check(raster.extraTable()->proc<ROVRasterPortRows::Erase>()(raster.get()));
    return raster;
}

}  // namespace KIV_T_MT
