/*
 * Appends clones of a script's actions, in order, passing over those whose Clone() gives null.
 */
#include "swf/DoActionTag.h"

#include "swf/SwfScript.h"

namespace swf {

void DoActionTag::AddActions(const SwfScript& script) {
    for (const auto& action : script.actions()) {
        if (auto clone = action->Clone()) actions.Append(std::move(clone));
    }
}

}  // namespace swf
