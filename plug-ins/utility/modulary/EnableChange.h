#pragma once

// A plug-in turned on or off in the current set as the dialog's enable icon
// asks: a built-in set is first copied to a custom one the user names, and
// the plug-ins it needs or that need it follow when the user agrees.
#include "modulary/ModularyInterfaces.h"

namespace modulary {

enum class EnableOutcome { Changed, Refused, Cancelled };

// A required plug-in is never changed: the host beeps and it stays.
EnableOutcome ChangePluginEnabled(PluginID id, bool enable);

}  // namespace modulary
