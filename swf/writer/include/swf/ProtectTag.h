#pragma once

#include "swf/SwfString.h"
#include "swf/SwfTag.h"

namespace swf {

// Keeps the password as given; nothing in the system asks for this tag.
class ProtectTag : public SwfControlTag {
public:
    void Write(SwfBitWriter& writer) override;

    SwfString password;
};

}  // namespace swf
