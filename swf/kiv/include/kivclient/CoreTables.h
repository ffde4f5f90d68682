#pragma once

#include "kiv/kiv_base.h"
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

// Teardown goes through the slots as last bound, never rebinds and skips what
// was never bound (a stop after a failed start runs it too).
template <typename Policy>
void FreeKIVMemory(void* block) noexcept {
    auto freeProc = CoreTables<Policy>::memory.template proc<KIVMemoryRows::Free>();
    if (block && freeProc) freeProc(block);
}

template <typename Policy>
void DropKIVAtom(KIVAtom atom) noexcept {
    auto drop = CoreTables<Policy>::strings.template proc<KIVStringRows::DeleteStringAtom>();
    if (atom && drop) drop(atom);
}

}  // namespace kivclient
