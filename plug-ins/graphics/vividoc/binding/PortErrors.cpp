/*
 * Turns the application's error codes into host errors and places them on a port. The same error
 * goes to the port and back to the caller, and each of the two holds its own reference. A success
 * code or a missing error table gives an empty error, which is never set on the port.
 */
#include "vividoc/PortErrors.h"

#include "lintel/ErrorUtils.h"

#include <string>

namespace vividoc {
namespace {

using Rows = kivclient::ROVPortRows;
using Errors = kivclient::ErrorProcs<kivclient::SingleThreadedPlugIn>;

}  // namespace

CKIVError MakeKIVErrorFromHostCode(ErrorCode code) {
    if (code == kSuccess) return {};
    std::string message = ToUTF8(ErrorUtils::TSGetErrorString(code));
    if (message.empty()) message = "unknown error";
    auto* errors = KIV_NT_NMT::CoreTables::errors.get();
    if (errors == nullptr) return {};
    return CKIVError(errors->proc<kivclient::KIVErrorRows::NewError>()(
        message.c_str(), "BvD", static_cast<KIVInt32>(code.Get()), 0, 0));
}

CKIVError GetPortError(const CROVPort& port) {
    if (port.empty()) return {};
    return CKIVError(port.proc<Rows::GetKIVError>()(port.get()));
}

CKIVError ReportErrorToROVPort(const CROVPort& port, ErrorCode code) {
    // Made before the port is tested, so the caller receives the error even when there is no port
    // to put it on.
    CKIVError error = MakeKIVErrorFromHostCode(code);
    // The added reference is the port's share; the returned error keeps and later releases its
    // own.
    if (!port.empty() && error.handle())
        port.proc<Rows::SetKIVError>()(port.get(), Errors::addRef(error.handle()));
    return error;
}

}  // namespace vividoc
