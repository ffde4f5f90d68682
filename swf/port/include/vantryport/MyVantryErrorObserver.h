// The observer a port makes for itself: a fatal error it is told about
// becomes the port's stored error, so drawing stops at the next guard.
#pragma once

#include "vantryport/ClientErrorObserver.h"
#include "vantryport/ROVBasePortKIVImpl.h"

namespace vantry {

class MyVantryErrorObserver : public ClientROVVantryErrorObserver {
public:
    explicit MyVantryErrorObserver(ROVBasePortKIVImpl& port) : port_(port) {}
    // Stores an error of "Vantry" with the message's text.
    void FatalError(KIVContainer message, KIVContainer data) override;

private:
    ROVBasePortKIVImpl& port_;
};

}  // namespace vantry
