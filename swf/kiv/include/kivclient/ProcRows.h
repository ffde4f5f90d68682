#pragma once

namespace kivclient {

// One row of a client's procedure table: asked of the host by both names.
struct KIVProcRow {
    const char* shortName;
    const char* fullName;
};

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
