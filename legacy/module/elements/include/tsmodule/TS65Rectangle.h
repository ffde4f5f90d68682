#pragma once

#include "tsmodule/GeometryGetters.h"

// A box, a text block's frame or a picture's frame.
class TS65Rectangle : public TS65FrameElement<MVGRectangle> {
public:
    using TS65FrameElement::TS65FrameElement;

    Value* GetCornerRadius() override;
    Value* GetCornerType() override;
};
