#pragma once

#include "tsmodule/GeometryGetters.h"

// An ellipse; everything it answers comes from its geometry.
class TS65Ellipse : public TS65FrameElement<MVGEllipse> {
public:
    using TS65FrameElement::TS65FrameElement;
};
