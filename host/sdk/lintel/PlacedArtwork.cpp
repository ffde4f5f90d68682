// How the host plays a placed image for a plug-in's EPS client: through the
// binding host, the way its painter draws an image item, into whatever port
// the client is asked to play into.
#include "BindingRows.h"
#include "kiv/kiv_base.h"
#include "kiv/kiv_rov.h"
#include "lintel/GRUser.h"
#include "lintel/KIVClientObjects.h"

using lintel::portRow;
using lintel::PortRows;

KIVContainer LintelHoldKIVContainer(KIVContainer container) {
    const auto addRef =
        lintel::bindingProc<KIVAddRefContainerV2Proc>("KIVContainerInterface", "KIVAddRefContainerV2Proc");
    return container && addRef ? addRef(container) : nullptr;
}

void LintelDropKIVContainer(KIVContainer container) {
    const auto release =
        lintel::bindingProc<KIVReleaseContainerProc>("KIVContainerInterface", "KIVReleaseContainerProc");
    if (container && release) release(container);
}

bool16 LintelPlayPlacedImage(KIVContainer port, KIVContainer image, const std::int32_t bounds[4]) {
    const auto imageBounds = lintel::bindingProc<ROVImageGetBounds>("ROVImageInterface", "ROVImageGetBounds");
    if (port == nullptr || image == nullptr || bounds == nullptr || imageBounds == nullptr) return kFalse;
    KIVInt32 pixels[4] = {};
    if (KIVErr error = imageBounds(image, pixels)) {
        lintel::releaseBindingError(error);
        return kFalse;
    }
    const auto gsave = portRow<PortRows::GSave>(port);
    const auto draw = portRow<PortRows::Image>(port);
    const auto grestore = portRow<PortRows::GRestore>(port);
    const float width = float(pixels[2] - pixels[0]), height = float(pixels[3] - pixels[1]);
    if (!gsave || !draw || !grestore || width <= 0 || height <= 0) return kFalse;
    // The image's pixel bounds onto the item's bounds.
    const float sx = float(bounds[2] - bounds[0]) / width, sy = float(bounds[3] - bounds[1]) / height;
    const KIVMatrix m{
        sx, 0, 0, sy, float(bounds[0]) - sx * float(pixels[0]), float(bounds[1]) - sy * float(pixels[1])};
    gsave(port);
    lintel::releaseBindingError(draw(port, image, &m, 0));
    grestore(port);
    return kTrue;
}
