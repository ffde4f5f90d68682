#pragma once

// Making the plug-in's set commands and filling the host data they carry, for
// the plug-in itself and for callers that run its commands through the host.
#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"
#include "lintel/ICommand.h"
#include "lintel/IIntData.h"
#include "lintel/InterfacePtr.h"

#include <cstdint>

namespace modulary {

inline InterfacePtr<ICommand> createCommand(ClassID commandClass) {
    return InterfacePtr<ICommand>(CmdUtils::CreateCommand(commandClass));
}

template <class Data, class Value>
void setCommandData(ICommand* command, const Value& value) {
    InterfacePtr<Data> data(command, UseDefaultIID());
    if (data) data->Set(value);
}

// The command's integer data (an index or a count); -1 without one.
inline std::int32_t commandInt(ICommand* command) {
    InterfacePtr<IIntData> data(command, UseDefaultIID());
    return data ? data->Get() : -1;
}

}  // namespace modulary
