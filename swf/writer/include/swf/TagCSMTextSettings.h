#pragma once

#include "swf/SwfTag.h"

#include <cstdint>

namespace swf {

// CSMTextSettings: how the player renders a text. The movie model makes none.
class TagCSMTextSettings : public SwfDefinitionTag {
public:
    void Write(SwfBitWriter& writer) override;

    uint16_t textId = 0;
    uint8_t rendererType = 0;  // 2 bits
    uint8_t gridFit = 0;       // 3 bits
    float thickness = 0;
    float sharpness = 0;
};

}  // namespace swf
