/*
 * Finishes script requests: refuse reports a bad value against the property in question, and
 * processScriptCommand runs a command just made, treating a null one as failure.
 */
#include "vividoc_scripting/ScriptRequest.h"

#include "lintel/CmdUtils.h"
#include "lintel/CreateObject.h"
#include "lintel/IScriptErrorUtils.h"
#include "lintel/InterfacePtr.h"

namespace vividoc {

ErrorCode ScriptRequest::refuse() const {
    const InterfacePtr<IScriptErrorUtils> errors(
        static_cast<IScriptErrorUtils*>(UtilsBoss::QueryUtils(IScriptErrorUtils::kDefaultIID)));
    // Without the utility the bare error code still reaches the caller.
    if (!errors) return kInvalidScriptValueError;
    return errors->SetPropertyError(data, property, kInvalidScriptValueError);
}

ErrorCode processScriptCommand(ICommand* command) {
    if (!command) return kFailure;
    const InterfacePtr<ICommand> held(command);
    return CmdUtils::ProcessCommand(held.get());
}

}  // namespace vividoc
