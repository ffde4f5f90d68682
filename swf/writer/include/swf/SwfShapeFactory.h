#pragma once

namespace swf {

class SwfShape;
class SwfShape2;
class SwfClippingShape;

// Where the graphics port gets shapes from, whether it draws at movie level or into a frame.
class SwfShapeFactory {
public:
    virtual ~SwfShapeFactory() = default;
    virtual SwfShape* NewShape() { return nullptr; }
    virtual SwfClippingShape* NewClippingShape() { return nullptr; }
};

}  // namespace swf
