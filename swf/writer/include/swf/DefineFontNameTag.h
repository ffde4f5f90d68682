#pragma once

#include "swf/SwfString.h"
#include "swf/SwfTag.h"

#include <cstdint>

namespace swf {

// DefineFontName: the name and legal notice of the font with the id.
class DefineFontNameTag : public SwfDefinitionTag {
public:
    void Write(SwfBitWriter& writer) override;

    uint16_t fontId = 0;
    SwfString fontName;
    SwfString fontNotice;
};

}  // namespace swf
