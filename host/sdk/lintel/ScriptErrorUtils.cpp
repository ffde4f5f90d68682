/*
 * Adds a utility that records a property's error on a script request, and defines the base class
 * for script providers.
 */
#include "ScriptErrorUtils.h"

#include "HostImplementations.h"
#include "lintel/CTSUnknown.h"
#include "lintel/IScriptErrorUtils.h"

namespace lintel {
namespace {

class ScriptErrorUtils final : public CTSUnknown<IScriptErrorUtils> {
public:
    using CTSUnknown::CTSUnknown;

    // Hands the error back unchanged, so a provider can record and return it in one statement. A
    // null request skips just the recording.
    ErrorCode SetPropertyError(IScriptEventData* data, ScriptID property, ErrorCode error) override {
        if (data) data->SetRequestError(property, error);
        return error;
    }
};

}  // namespace

void registerScriptErrorUtils(ImplementationTable& implementations, ClassTable& classes) {
    implementations.add(hostImplementation<ScriptErrorUtils>(kScriptErrorUtilsImpl));
    classes.addIn(kUtilsBoss, {{kScriptErrorUtilsIID, kScriptErrorUtilsImpl}}, kHostPlugin);
    // Plug-ins' provider classes derive from it; it adds nothing of its own.
    classes.define(kScriptProviderBoss, kInvalidClass, {}, kHostPlugin);
}

}  // namespace lintel
