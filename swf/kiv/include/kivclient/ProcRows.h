#pragma once

#include "kiv/kiv_proc_list.h"

namespace kivclient {

// One row of a client's procedure table: asked of the host by both names.
using KIVProcRow = kiv::ProcNames;

// One row of an interface the component offers to the host; an empty row ends a table.
struct KIVProcRegistration {
    KIVProcRegistration() = default;
    template <typename Procedure>
    KIVProcRegistration(const char* shortName, const char* fullName, Procedure* procedure)
        : shortName(shortName), fullName(fullName), procedure(reinterpret_cast<void*>(procedure)) {}

    const char* shortName = nullptr;
    const char* fullName = nullptr;
    void* procedure = nullptr;
};

}  // namespace kivclient
