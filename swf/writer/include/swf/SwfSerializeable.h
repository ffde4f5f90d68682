#pragma once

namespace swf {

struct SwfBitWriter;

// A record that writes its own bytes. Writing twice, once into a counting writer and once into
// the real one, must give the same bytes.
class SwfSerializeable {
public:
    virtual ~SwfSerializeable() = default;
    virtual void Write(SwfBitWriter& writer) = 0;
};

}  // namespace swf
