/*
 * Answers for both end points by forwarding to the geometry object the element holds; the two
 * numbered line values are always null.
 */
#pragma once

#include "tsmodule/GeometryGetters.h"

// A line between its two end points.
class TS65Line : public TS65PlacedElement<MVGLine> {
public:
    using TS65PlacedElement::TS65PlacedElement;

    Value* GetLineValue3() override { return nullptr; }
    Value* GetLineValue19() override { return nullptr; }
    Value* GetEndPoint() override { return fGeometry->GetEndPoint(); }
    Value* GetStartPoint() override { return fGeometry->GetStartPoint(); }
};
