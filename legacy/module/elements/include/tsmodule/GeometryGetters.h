#pragma once

#include "marvosa/MVG.h"
#include "tsmodule/DrawingGeometry.h"

#include <windows.h>

#include <utility>

// The getters every drawing element answers from its geometry holder, over
// the framework interface it implements.
template <class Interface>
class TS65GeometryElement : public Interface, public Element {
public:
    explicit TS65GeometryElement(DrawingGeometryHold geometry)
        : Element(Interface::kElementType), fGeometry(std::move(geometry)) {}

    const DrawingGeometry& Geometry() const { return *fGeometry; }

    Value* GetHidden() override { return fGeometry->GetHidden(); }
    Value* GetHorizontalScale() override { return fGeometry->GetScale(); }
    Value* GetLayer() override { return fGeometry->GetLayer(); }
    Value* GetLocked() override { return fGeometry->GetLocked(); }
    Value* GetNonPrinting() override { return fGeometry->GetNonPrinting(); }
    Value* GetRotationAngle() override { return fGeometry->GetRotationAngle(); }
    Value* GetSkewAngle() override { return fGeometry->GetSkewAngle(); }
    Value* GetIsFlipped() override { return fGeometry->GetIsFlipped(); }
    Value* GetVerticalScale() override { return fGeometry->GetScale(); }
    Value* GetVisible() override { return fGeometry->GetVisible(); }

protected:
    DrawingGeometryHold fGeometry;
};

// Shapes, lines and groups, which also stand on a page by their bounds and
// reference point.
template <class Interface>
class TS65PlacedElement : public TS65GeometryElement<Interface> {
public:
    using TS65GeometryElement<Interface>::TS65GeometryElement;

    Value* GetBaselineOffset() override { return this->fGeometry->GetBaselineOffset(); }
    Value* GetBounds() override { return this->fGeometry->GetBounds(); }
    Value* GetReferencePoint() override { return this->fGeometry->GetReferencePoint(); }
};

// Rectangles, ellipses and polygons, which can be frames.
template <class Interface>
class TS65FrameElement : public TS65PlacedElement<Interface> {
public:
    using TS65PlacedElement<Interface>::TS65PlacedElement;

    Value* GetMemberList() override { return this->fGeometry->GetMemberList(); }
    Value* GetIsEmptyFrame() override { return this->fGeometry->GetIsEmptyFrame(); }
};
