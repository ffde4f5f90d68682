// Handles on error observers and resolvers of any module, called through
// the method tables their containers carry.
#pragma once

#include "kivhandles/ClientHandles.h"
#include "kivhandles/ObjectModel.h"

namespace vantry {

class CROVVantryErrorObserver {
public:
    // A null container raises KSMException; one the host refuses, or one
    // without the observer's table, raises "invalid container".
    explicit CROVVantryErrorObserver(KIVContainer container);

    KIVContainer get() const { return handle_.get(); }
    void Warning(KIVContainer message, KIVContainer data) const;
    void FatalError(KIVContainer message, KIVContainer data) const;

private:
    KIV_T_MT::MethodHandle<kivclient::ROVVantryErrorObserverRows> handle_;
};

class CROVVantryErrorResolver {
public:
    explicit CROVVantryErrorResolver(KIVContainer container);

    KIVContainer get() const { return handle_.get(); }
    KIVInt32 ResolveUnknownErrorType(KIVContainer message, KIVContainer data) const;

private:
    KIV_T_MT::MethodHandle<kivclient::ROVVantryErrorResolverRows> handle_;
};

}  // namespace vantry
