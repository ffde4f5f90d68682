/*
 * Turns the exception being handled into a host error and keeps it on the port, so failures can be
 * asked for later instead of being thrown.
 */
#include "vantryport/ROVBasePortKIVImpl.h"

namespace vantry {
namespace {

// Call only from inside a catch block: rethrowing with no current exception ends the program.
CKIVError errorOfCurrentException() {
    try {
        throw;
    } catch (const CKIVError& error) {
        return error;
    } catch (const std::exception& caught) {
        return CKIVError(KIV_T_MT::KIVErrorFromException(caught));
    } catch (...) {
        return CKIVError(kivclient::ErrorProcs<KIV_T_MT::Policy>::newError("external error", "Vantry"));
    }
}

}  // namespace

void ROVBasePortKIVImpl::RaiseUnsupported() {
    kivclient::ThrowKIVError<KIV_T_MT::Policy>("unsupported port operation", "Vantry");
}

CKIVError ROVBasePortKIVImpl::StoreErrorAndCopy(const CKIVError& error) {
    SetKIVError(error);
    return CurrentKIVError();
}

void StoreCurrentException(ROVBasePortKIVImpl& port) noexcept {
    try {
        port.SetKIVError(errorOfCurrentException());
    } catch (...) {
        // Converting or storing may itself throw, which must not leave a noexcept function.
        KIV_T_MT::ReportCurrentKIVException();
    }
}

}  // namespace vantry
