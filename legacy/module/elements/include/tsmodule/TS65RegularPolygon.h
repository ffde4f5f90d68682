#pragma once

#include "tsmodule/GeometryGetters.h"

// A polygon of equal sides, or a star.
class TS65RegularPolygon : public TS65FrameElement<MVGRegularPolygon> {
public:
    using TS65FrameElement::TS65FrameElement;

    Value* GetNumberOfSides() override;
    Value* GetStarInset() override;
    Value* GetVertexList() override { return fGeometry->GetVertexList(); }
};
