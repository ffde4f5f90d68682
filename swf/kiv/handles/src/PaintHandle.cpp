/*
 * Reads a host paint's type, color space, constant values and image parameters, with each host
 * error going to Check before the result is returned.
 */
#include "kivhandles/PaintHandle.h"

#include "kiv/kiv_rov.h"

namespace KIV_T_MT {

KIVInt32 CROVPaint::GetType() const {
    KIVInt32 type = 0;
    Check(proc<ROVPaintRows::GetType>()(get(), &type));
    return type;
}

CROVColorSpace CROVPaint::GetColorSpace() const {
    KIVContainer colorSpace = nullptr;
    Check(proc<ROVPaintRows::GetColorSpace>()(get(), &colorSpace));
    return CROVColorSpace(colorSpace);
}

void CROVPaint::GetConstantValues(float* values) const {
    // The host writes straight into the caller's array and no length is passed, so it must have
    // room for every component of the paint's color space.
    Check(proc<ROVPaintRows::GetConstantValues>()(get(), values));
}

CROVPaint::ImageParameters CROVPaint::GetImageParameters() const {
    ImageParameters parameters;
    KIVContainer image = nullptr;
    Check(proc<ROVPaintRows::GetImageParameters>()(get(), &image, &parameters.matrix, &parameters.flags));
    parameters.image = CROVImage(image);
    return parameters;
}

}  // namespace KIV_T_MT
