#pragma once

#include "kivclient/CoreInterfaces.h"
#include "kivclient/StaticProcTable.h"

namespace kivclient {

// The five core tables of one component's client.
template <typename Policy>
struct CoreTables {
    static inline constinit StaticProcTable<Policy, KIVStringRows> strings{};
    static inline constinit StaticProcTable<Policy, KIVMemoryRows> memory{};
    static inline constinit StaticProcTable<Policy, KIVErrorRows> errors{};
    static inline constinit StaticProcTable<Policy, KIVContainerRows> containers{};
    static inline constinit StaticProcTable<Policy, KIVSharedBuffRows> sharedBuffers{};
};

}  // namespace kivclient
