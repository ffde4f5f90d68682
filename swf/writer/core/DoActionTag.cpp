/*
 * Appends clones of a script's actions, leaving the caller's script separate.
 */
#include "swf/DoActionTag.h"

namespace swf {

void DoActionTag::AddActions(const SwfScript& script) { actions.AppendClones(script); }

}  // namespace swf
