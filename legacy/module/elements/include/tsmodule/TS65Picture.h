#pragma once

#include "tsmodule/GeometryGetters.h"

// A placed graphic or image, or a picture inside a frame. Its crop, data,
// preview, type and links are not read yet: those getters give no value.
class TS65Picture : public TS65GeometryElement<MVGPicture> {
public:
    using TS65GeometryElement::TS65GeometryElement;

    Value* GetColor() override;

    Value* GetBounds() override { return nullptr; }
    Value* GetPictureValue2() override { return nullptr; }
    Value* GetContentBounds() override { return nullptr; }
    Value* GetCropBytes() override { return nullptr; }
    Value* GetData() override { return nullptr; }
    Value* GetHasCropBytes() override { return nullptr; }
    Value* GetImageExtent() override { return nullptr; }
    Value* GetPictureValue11() override { return nullptr; }
    Value* GetPictureValue12() override { return nullptr; }
    Value* GetPictureValue13() override { return nullptr; }
    Value* GetPictureValue14() override { return nullptr; }
    Value* GetPictureValue15() override { return nullptr; }
    Value* GetPictureType() override { return nullptr; }
    Value* GetPictureValue18() override { return nullptr; }
    Value* GetPictureValue19() override { return nullptr; }
    Value* GetPreview() override { return nullptr; }
    Value* GetPictureValue23() override { return nullptr; }
    Value* GetPictureValue24() override { return nullptr; }
    Value* GetPictureValue27() override { return nullptr; }
    Value* GetPictureValue28() override { return nullptr; }
    Value* GetCropOffsetX() override { return nullptr; }
    Value* GetCropOffsetY() override { return nullptr; }
};
