#pragma once

#include "lintel/ICommand.h"
#include "lintel/IScriptEventData.h"

namespace vividoc {

// One property request as a provider handles it: the property, what the
// script asks and the object it asks of.
struct ScriptRequest {
    ScriptID property;
    IScriptEventData* data;
    IScript* parent;

    bool reads() const { return data->IsPropertyGet() != kFalse; }
    bool writes() const { return data->IsPropertyPut() != kFalse; }
    ErrorCode extract(ScriptData& value) const { return data->ExtractRequestData(property, value); }
    ErrorCode answer(const ScriptData& value) const {
        data->AppendReturnData(parent, property, value);
        return kSuccess;
    }
    // The invalid-value error, recorded on the request by the host's
    // script-error utility; what that utility answers.
    ErrorCode refuse() const;
};

// Reads or writes one property: `read()` answers a read, `write(value)` the
// extracted value of a write (an extraction error is returned as it is); a
// request that does neither fails.
template <class Read, class Write>
ErrorCode handleProperty(const ScriptRequest& request, Read read, Write write) {
    if (request.reads()) return read();
    if (!request.writes()) return kFailure;
    ScriptData value;
    if (const ErrorCode error = request.extract(value); error != kSuccess) return error;
    return write(value);
}

// Processes and releases a command a script write built. No command is a
// failure: the write changed nothing, and 0 would tell the script it did.
ErrorCode processScriptCommand(ICommand* command);

}  // namespace vividoc
