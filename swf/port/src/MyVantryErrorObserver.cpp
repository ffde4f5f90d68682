/*
 * Turns a fatal message into a host error stored on the port; a message without text yields an
 * empty one.
 */
#include "vantryport/MyVantryErrorObserver.h"

#include "kivhandles/ObjectModel.h"

namespace vantry {

void MyVantryErrorObserver::FatalError(KIVContainer message, KIVContainer) {
    KIV_T_MT::CDIZUzovad text(KIV_T_MT::CVOREdivir(message), true);
    KIVErr error = kivclient::ErrorProcs<KIV_T_MT::Policy>::newError(text ? text.c_str() : "", "Vantry");
    if (error == nullptr) KIV_T_MT::ThrowBadAlloc();
    port_.SetKIVError(CKIVError(error));
}

}  // namespace vantry
