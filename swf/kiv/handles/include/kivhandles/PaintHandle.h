// The handle of a host paint: constant colours and images.
#pragma once

#include "kivhandles/ImageHandles.h"

namespace KIV_T_MT {

class CROVPaint : public StaticHandle<ROVPaintRows> {
public:
    using StaticHandle::StaticHandle;
    explicit CROVPaint(StaticHandle handle) : StaticHandle(std::move(handle)) {}

    struct ImageParameters {
        CROVImage image;
        KIVMatrix matrix{1, 0, 0, 1, 0, 0};
        KIVInt32 flags = 0;
    };

    KIVInt32 GetType() const;
    CROVColorSpace GetColorSpace() const;
    // Alpha first when the space has alpha, then R, G, B (raw tints for spot colours).
    void GetConstantValues(float* values) const;
    ImageParameters GetImageParameters() const;
};

}  // namespace KIV_T_MT
