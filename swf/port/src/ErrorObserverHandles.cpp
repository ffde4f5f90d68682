/*
 * Wraps host containers that hold an error observer or an error resolver, so that C++ code can
 * call them like objects. A constructor refuses null before its handle is built. Each call then
 * picks its procedure out of the handle and passes the wrapped container as first argument, ahead
 * of the message and data.
 */
#include "vantryport/ErrorObserverHandles.h"

#include "kiv/kiv_vantry.h"

namespace vantry {
namespace {

using kivclient::ROVVantryErrorObserverRows;
using kivclient::ROVVantryErrorResolverRows;

// Runs inside the member initializer, so a null container throws before handle_ exists and no
// half-built wrapper is left.
KIVContainer nonNull(KIVContainer container, const char* message) {
    if (container == nullptr) throw KSMException(message);
    return container;
}

}  // namespace

CROVVantryErrorObserver::CROVVantryErrorObserver(KIVContainer container)
    : handle_(
          nonNull(container, "null ROVVantryErrorObserver passed to CROVVantryErrorObserver constructor")) {}

void CROVVantryErrorObserver::Warning(KIVContainer message, KIVContainer data) const {
    handle_.proc<ROVVantryErrorObserverRows::Warning>()(get(), message, data);
}

void CROVVantryErrorObserver::FatalError(KIVContainer message, KIVContainer data) const {
    handle_.proc<ROVVantryErrorObserverRows::FatalError>()(get(), message, data);
}

CROVVantryErrorResolver::CROVVantryErrorResolver(KIVContainer container)
    : handle_(
          nonNull(container, "null ROVVantryErrorResolver passed to CROVVantryErrorResolver constructor")) {}

KIVInt32 CROVVantryErrorResolver::ResolveUnknownErrorType(KIVContainer message, KIVContainer data) const {
    return handle_.proc<ROVVantryErrorResolverRows::ResolveUnknownErrorType>()(get(), message, data);
}

}  // namespace vantry
