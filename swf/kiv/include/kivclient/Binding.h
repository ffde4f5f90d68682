#pragma once

#include "kivclient/KIVError.h"
#include "kivclient/KIVStringAtom.h"

namespace kivclient {

// Asks the host for every row, from the last to the first, and stores each
// answer in its slot. 1 when all were found. While the client is started a
// missing row raises (empty message, component "KIV") under a policy that
// raises; otherwise the answer is 0 with the slots found so far kept.
template <typename Policy>
int BindKIVProcTable(const KIVProcRow* rows, int rowCount, const char* interfaceName, void** table) {
    for (int i = rowCount - 1; i >= 0; --i) {
        KIVAcquireProc acquire = ClientCore<Policy>::acquire.load();
        if (acquire == nullptr) {
            table[i] = nullptr;
            return 0;
        }
        table[i] = acquire(interfaceName, rows[i].shortName, rows[i].fullName);
        if (table[i] != nullptr) continue;
        if (Policy::kRaisesOnMissingRow && ClientCore<Policy>::started.load())
            ThrowKIVError<Policy>("", "KIV");
        return 0;
    }
    return 1;
}

// Fills a container's method table, first row first, through the container's
// GetMethod; a row the container lacks is allowed unless required.
template <typename Policy>
int BindKIVMethodTable(const KIVProcRow* rows, int rowCount, KIVContainer container, int required,
                       void** table) {
    auto* containers = CoreTables<Policy>::containers.get();
    if (containers == nullptr) ThrowMissingInterface<Policy>();
    auto getMethod = containers->template proc<KIVContainerRows::GetMethod>();
    for (int i = 0; i < rowCount; ++i) {
        const KIVStringAtom<Policy> fullName(rows[i].fullName);
        const KIVStringAtom<Policy> shortName(rows[i].shortName);
        void* procedure = nullptr;
        if (KIVErr error =
                getMethod(&procedure, container, shortName.atom(), fullName.atom(), required ? 0 : 1))
            RaiseKIVError<Policy>(error);
        table[i] = procedure;
        // A build that never raises on misses also leaves an optional table absent.
        if ((required || !Policy::kRaisesOnMissingRow) && procedure == nullptr) return 0;
    }
    return 1;
}

}  // namespace kivclient
