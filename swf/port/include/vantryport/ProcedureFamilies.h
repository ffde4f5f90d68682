// How the offered procedures report failures across the binding boundary.
// Port operations store the failure on their port and answer a failure
// value; makers report it to the host and answer 0. Nothing leaves either.
#pragma once

#include "vantryport/ROVVantryKIVImpl.h"

#include <type_traits>

namespace vantry {

// Calls operation(port) for the port behind handle. A handle behind which no
// port is found is reported and answers failure; a failure of the operation
// is stored on the port and answers failure.
template <typename Result, typename Operation>
Result PortCall(KIVContainer handle, Result failure, Operation operation) noexcept {
    ROVVantryKIVImpl* port = nullptr;
    try {
        port = ROVVantryKIVImpl::Unwrap(handle);
        if (port == nullptr) {
            KIVReportError report = KIV_T_MT::ClientState::reportError.load();
            if (report) report("no port behind the handle");
            return failure;
        }
        return operation(*port);
    } catch (...) {
        if (port) StoreCurrentException(*port);
        return failure;
    }
}

// The same for operations without a result.
template <typename Operation>
void PortCall(KIVContainer handle, Operation operation) noexcept {
    PortCall(handle, 0, [&](ROVVantryKIVImpl& port) {
        operation(port);
        return 0;
    });
}

// Reports any failure of make to the host and answers a value-initialised result.
template <typename Make>
auto ReportingCall(Make make) noexcept -> decltype(make()) {
    try {
        return make();
    } catch (...) {
        KIV_T_MT::ReportCurrentKIVException();
        if constexpr (!std::is_void_v<decltype(make())>) return {};
    }
}

}  // namespace vantry
