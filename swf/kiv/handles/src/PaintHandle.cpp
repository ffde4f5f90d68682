#include "kivhandles/PaintHandle.h"

#include "kiv/kiv_rov.h"

namespace KIV_T_MT {

KIVInt32 CROVPaint::GetType() const { return ask<ROVPaintGetTypeProc, KIVInt32>(ROVPaintRows::GetType); }

CROVColorSpace CROVPaint::GetColorSpace() const {
    return CROVColorSpace(ask<ROVPaintGetColorSpaceProcV2, KIVContainer>(ROVPaintRows::GetColorSpace));
}

void CROVPaint::GetConstantValues(float* values) const {
    call<ROVPaintGetConstantValuesProc>(ROVPaintRows::GetConstantValues, values);
}

CROVPaint::ImageParameters CROVPaint::GetImageParameters() const {
    ImageParameters parameters;
    KIVContainer image = nullptr;
    call<ROVPaintGetImageParametersV4Proc>(ROVPaintRows::GetImageParameters, &image, &parameters.matrix,
                                           &parameters.flags);
    parameters.image = CROVImage(image);
    return parameters;
}

}  // namespace KIV_T_MT
