/*
 * Lets a C++ observer object receive the host's warnings and fatal errors. MakeClientObserver
 * hands the object to the host as a user data number along with three plain functions, and the
 * host passes that number back on each call. Two of the functions turn it back into the object and
 * forward the message, and the third deletes it.
 */
#include "vantryport/ClientErrorObserver.h"

#include "kiv/kiv_vantry.h"

#include <cstdint>

namespace vantry {
namespace {

using kivclient::NewROVVantryErrorObserverRows;

ClientROVVantryErrorObserver* observerOf(KIVInt32 userData) {
    return reinterpret_cast<ClientROVVantryErrorObserver*>(static_cast<intptr_t>(userData));
}

void KIV_CALL deleteObserver(KIVInt32 userData) { delete observerOf(userData); }

KIVInt32 KIV_CALL warning(KIVInt32 userData, KIVContainer message, KIVContainer data) {
    // An exception must not cross into the host that made the call, so it is reported here and the
    // callback still returns 0.
    try {
        observerOf(userData)->Warning(message, data);
    } catch (...) {
        KIV_T_MT::ReportCurrentKIVException();
    }
    return 0;
}

KIVInt32 KIV_CALL fatalError(KIVInt32 userData, KIVContainer message, KIVContainer data) {
    try {
        observerOf(userData)->FatalError(message, data);
    } catch (...) {
        KIV_T_MT::ReportCurrentKIVException();
    }
    return 0;
}

KIV_T_MT::KIVStaticTable<NewROVVantryErrorObserverRows>* observerMaker() {
    KIV_T_MT::KIVStaticTable<NewROVVantryErrorObserverRows>* table = nullptr;
    // A failed lookup and a null table both end in the one exception below.
    try {
        table = KIV_T_MT::hostTable<NewROVVantryErrorObserverRows>.get();
    } catch (const KIV_T_MT::CKIVError&) {}
    if (table == nullptr) throw KSMException("NewROVVantryErrorObserverInterface is missing");
    return table;
}

}  // namespace

CROVVantryErrorObserver MakeClientObserver(std::unique_ptr<ClientROVVantryErrorObserver> observer) {
    // Looked up before the observer is released, so that if this throws, the unique_ptr still owns
    // the observer and frees it.
    auto* table = observerMaker();
    auto make = table->proc<NewROVVantryErrorObserverRows::NewExternalROVVantryErrorObserver>();
    // From here the container owns the observer, also when making it fails.
    KIVInt32 userData = static_cast<KIVInt32>(reinterpret_cast<intptr_t>(observer.release()));
    KIV_T_MT::KIVContainerRef container = KIV_T_MT::KIVContainerRef::adopt(
        make(userData, deleteObserver, VantryWarningCallback{warning}, VantryFatalErrorCallback{fatalError}));
    return CROVVantryErrorObserver(container.get());
}

}  // namespace vantry
