/*
 * The tag's whole body is the label, which the string writes itself.
 */
#pragma once

#include "swf/SwfString.h"
#include "swf/SwfTag.h"

namespace swf {

class FrameLabelTag : public SwfControlTag {
public:
    void Write(SwfBitWriter& writer) override { label.Write(writer); }

    SwfString label;
};

}  // namespace swf
