#pragma once

#include "swf/SwfRect.h"
#include "swf/SwfTag.h"

#include <cstdint>

namespace swf {

// DefineScalingGrid: the factory makes it, nothing in the movie fills it.
class DefineScalingGridTag : public SwfDefinitionTag {
public:
    void Write(SwfBitWriter& writer) override;

    uint16_t targetId = 0;
    SwfRect splitter;
};

}  // namespace swf
