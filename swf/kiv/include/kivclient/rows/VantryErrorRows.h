// The library's own error interfaces, bound back through the host.
// Rows in binding order; each list ends with an empty row that the binding
// loops do not read.
#pragma once

#include "kivclient/ProcRows.h"

#include <iterator>

namespace kivclient {

struct ROVVantryErrorStrategistRows {
    static constexpr const char* kName = "ROVVantryErrorStrategistInterface";
    enum Slot : int {
        NewROVVantryErrorStrategist,
        AddWarningConditions,
        AddErrorConditions,
        GetWarningConditions,
        GetErrorConditions,
        AttachObserver,
        RemoveObserver,
        Error
    };
    static constexpr KIVProcRow kRows[] = {
        {"NewROVVantryErrorStrategist", "ROVVantryErrorStrategistNewProc"},
        {"AddWarningConditions", "ROVVantryErrorStrategistAddWarningConditions"},
        {"AddErrorConditions", "ROVVantryErrorStrategistAddErrorConditions"},
        {"GetWarningConditions", "ROVVantryErrorStrategistGetWarningConditions"},
        {"GetErrorConditions", "ROVVantryErrorStrategistGetErrorConditions"},
        {"AttachObserver", "ROVVantryErrorStrategistAttachObserver"},
        {"RemoveObserver", "ROVVantryErrorStrategistRemoveObserver"},
        {"Error", "ROVVantryErrorStrategistError"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 8);
};

struct NewROVVantryErrorObserverRows {
    static constexpr const char* kName = "NewROVVantryErrorObserverInterface";
    enum Slot : int { NewExternalROVVantryErrorObserver };
    static constexpr KIVProcRow kRows[] = {
        {"NewExternalROVVantryErrorObserver", "NewExternalROVVantryErrorObserverProc"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 1);
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct ROVVantryErrorObserverRows {
    static constexpr const char* kName = "ROVVantryErrorObserverInterface";
    enum Slot : int { Warning, FatalError };
    static constexpr KIVProcRow kRows[] = {
        {"Warning", "ROVVantryErrorObserverWarning"},
        {"FatalError", "ROVVantryErrorObserverFatalError"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 2);
};

// A method table, bound per object; kName is the interface the host's objects carry.
struct ROVVantryErrorResolverRows {
    static constexpr const char* kName = "ROVVantryErrorResolverInterface";
    enum Slot : int { ResolveUnknownErrorType };
    static constexpr KIVProcRow kRows[] = {
        {"ResolveUnknownErrorType", "ROVVantryErrorResolverResolveUnknownErrorType"},
        {},
    };
    static constexpr int kRowCount = std::size(kRows) - 1;
    static_assert(kRowCount == 1);
};

}  // namespace kivclient
