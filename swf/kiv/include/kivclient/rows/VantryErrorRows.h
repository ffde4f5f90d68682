// The library's own error interfaces, bound back through the host.
// Rows in binding order, expanded from the lists in the SDK header; each list
// ends with an empty row that the binding loops do not read.
#pragma once

#include "kiv/kiv_vantry.h"
#include "kivclient/ProcRows.h"

namespace kivclient {

struct ROVVantryErrorStrategistRows {
    static constexpr const char* kName = "ROVVantryErrorStrategistInterface";
    KIV_PROC_LIST_MEMBERS(ROV_VANTRY_ERROR_STRATEGIST_PROCS)
};

struct NewROVVantryErrorObserverRows {
    static constexpr const char* kName = "NewROVVantryErrorObserverInterface";
    KIV_PROC_LIST_MEMBERS(NEW_ROV_VANTRY_ERROR_OBSERVER_PROCS)
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct ROVVantryErrorObserverRows {
    static constexpr const char* kName = "ROVVantryErrorObserverInterface";
    KIV_PROC_LIST_MEMBERS(ROV_VANTRY_ERROR_OBSERVER_PROCS)
};

struct NewROVVantryErrorResolverRows {
    static constexpr const char* kName = "NewROVVantryErrorResolverInterface";
    KIV_PROC_LIST_MEMBERS(NEW_ROV_VANTRY_ERROR_RESOLVER_PROCS)
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct ROVVantryErrorResolverRows {
    static constexpr const char* kName = "ROVVantryErrorResolverInterface";
    KIV_PROC_LIST_MEMBERS(ROV_VANTRY_ERROR_RESOLVER_PROCS)
};

}  // namespace kivclient
