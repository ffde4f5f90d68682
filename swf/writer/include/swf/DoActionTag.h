#pragma once

#include "swf/SwfTag.h"
#include "swf/TagActionList.h"

namespace swf {

class SwfScript;

class DoActionTag : public SwfScriptTag {
public:
    // Appends a clone of every action of the script, so the script itself stays as it is.
    void AddActions(const SwfScript& script);
    void Write(SwfBitWriter& writer) override { actions.Write(writer); }

    TagActionList actions;
};

}  // namespace swf
