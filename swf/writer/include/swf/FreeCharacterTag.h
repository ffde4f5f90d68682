/*
 * Adds no fields, so Write has only inherited tag state to draw on.
 */
#pragma once

#include "swf/SwfTag.h"

namespace swf {

class FreeCharacterTag : public SwfControlTag {
public:
    void Write(SwfBitWriter& writer) override;
};

}  // namespace swf
