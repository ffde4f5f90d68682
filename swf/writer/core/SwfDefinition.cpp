/*
 * Steps a definition's state; ending one that isn't Open yields New.
 */
#include "swf/SwfDefinition.h"

namespace swf {

void SwfDefinition::BeginDefinition() {
    if (state == New) state = Open;
}

void SwfDefinition::EndDefinition() { state = state == Open ? Closed : New; }

}  // namespace swf
