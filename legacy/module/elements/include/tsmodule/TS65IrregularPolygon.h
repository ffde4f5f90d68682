#pragma once

#include "tsmodule/GeometryGetters.h"

// A polygon of any corners, open or closed.
class TS65IrregularPolygon : public TS65FrameElement<MVGIrregularPolygon> {
public:
    using TS65FrameElement::TS65FrameElement;

    Value* GetIsClosed() override;
    Value* GetVertexList() override { return fGeometry->GetVertexList(); }
};
