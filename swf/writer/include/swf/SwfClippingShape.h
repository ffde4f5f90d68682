#pragma once

#include "swf/SwfShape.h"

namespace swf {

// A shape used only as a clipping layer: opening it fills it red and outlines it with a
// one-twip black line.
class SwfClippingShape : public SwfShape {
public:
    using SwfShape::SwfShape;

    void BeginDefinition() override;
    // A clipping layer is placed only through a clipping object.
    SwfObject* NewObject() override { return nullptr; }
    SwfClippingObject* NewClippingObject() { return AddObject<SwfClippingObject>(); }
};

}  // namespace swf
