#pragma once

#include "swf/SwfColor.h"
#include "swf/SwfTag.h"

#include <memory>

namespace swf {

class SetBackgroundColorTag : public SwfControlTag {
public:
    // Replaces any colour with a new one without alpha.
    void SetColor(uint8_t red, uint8_t green, uint8_t blue);
    // The colour as RGB; nothing when none is set.
    void Write(SwfBitWriter& writer) override;

    std::unique_ptr<SwfColor> color;
};

}  // namespace swf
