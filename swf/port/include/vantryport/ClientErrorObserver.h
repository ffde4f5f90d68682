// The library's own error observers: C++ objects that the offered observer
// interface turns into host containers, so a strategist of any module can
// tell them.
#pragma once

#include "vantryport/ErrorObserverHandles.h"

#include <memory>

namespace vantry {

class ClientROVVantryErrorObserver {
public:
    virtual ~ClientROVVantryErrorObserver() = default;
    virtual void Warning(KIVContainer message, KIVContainer data) {}
    virtual void FatalError(KIVContainer message, KIVContainer data) {}
};

// The container deletes the observer with its last reference. Exceptions of
// the observer's operations are reported to the host, never passed to it. A
// missing observer interface raises KSMException.
CROVVantryErrorObserver MakeClientObserver(std::unique_ptr<ClientROVVantryErrorObserver> observer);

}  // namespace vantry
