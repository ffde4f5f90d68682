#pragma once

namespace swf {

struct SwfBitWriter;

// A field group that tag records embed (colour, rectangle, matrix, string ...).
class SwfPrimitive {
public:
    virtual ~SwfPrimitive() = default;
    virtual void Write(SwfBitWriter& writer) = 0;
};

}  // namespace swf
