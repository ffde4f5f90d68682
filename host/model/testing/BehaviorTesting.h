#pragma once

// What the behaviour plug-in's tests ask of the session: the provider of an
// action kind as a plug-in finds it, and the name of the newest undo step.
#include "lintel/IBehaviorSuite.h"
#include "lintel/IServiceRegistry.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/CommandsControl.h"

#include <string>

namespace behavior_testing {

// The first provider of the kind in the registry's order; empty for none.
inline InterfacePtr<ITSUnknown> KindProvider(std::uint32_t kind) {
    const InterfacePtr<IServiceRegistry> services(GetExecutionContextSession(), UseDefaultIID());
    for (std::int32_t n = 0; services && n < services->GetServiceProviderCount(kBehaviorKindService); ++n) {
        InterfacePtr<ITSUnknown> boss(services->QueryNthServiceProvider(kBehaviorKindService, n));
        const InterfacePtr<IBehaviorData> data(boss, kBehaviorDataIID);
        if (data && data->GetKind() == ClassID(kind)) return boss;
    }
    return {};
}

inline std::string LastStepName() {
    LintelStepRecord step{};
    return LintelUndoStepAt(0, &step) ? std::string(step.name) : std::string();
}

}  // namespace behavior_testing
