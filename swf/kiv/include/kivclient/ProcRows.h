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

// The rows of an offered table of a listed interface: names and procedure
// type come from the slot, so a table cannot pair a row's names with a
// procedure of another row or of another shape.
template <typename Rows>
struct ListedRegistrations {
    template <typename Rows::Slot Slot>
    static KIVProcRegistration row(kiv::ProcAt<Rows, Slot> procedure) {
        return {Rows::kRows[Slot].shortName, Rows::kRows[Slot].fullName, procedure};
    }
};

}  // namespace kivclient
