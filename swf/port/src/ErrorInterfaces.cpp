/*
 * Offers the error handling classes to clients as tables of plain procedures. A strategist is made
 * in a container, is given condition lists and observers, and then takes error reports. Observers
 * and resolvers are built from a client's callbacks and user data. Procedures that act on an
 * existing object first unwrap its container and answer false, null or 0, or do nothing, when it
 * holds another kind of object. Calls that can run client code hold a reference to the container
 * until they return.
 */
#include "vantryport/ErrorInterfaces.h"

#include "vantryport/ErrorStrategist.h"
#include "vantryport/ExternalErrorObjects.h"
#include "vantryport/InstanceContainers.h"
#include "vantryport/ProcedureFamilies.h"

#include <new>

namespace vantry {
namespace {

using KIV_T_MT::CRAZOzedo;
using KIV_T_MT::KIVContainerRef;
using kivclient::KIVProcRegistration;

// Undoes newStrategist in reverse order. The object was built by placement new in a block from
// KIVMemAlloc, so its destructor is called by hand and the block goes back through KIVMemFree,
// where a plain delete would use the wrong allocator.
void KIV_CALL destroyStrategist(void* instance) {
    auto* strategist = static_cast<ROVVantryErrorStrategistKIVImpl*>(instance);
    strategist->~ROVVantryErrorStrategistKIVImpl();
    KIV_T_MT::KIVMemFree(strategist);
}

// A context that is a resolver classifies the conditions no list names.
KIVContainer KIV_CALL newStrategist(KIVContainer context) {
    return ReportingCall([&] {
        // A context of another kind is no failure: the strategist is then built with a null
        // resolver.
        KIVContainer resolver = Unwrap<ROVVantryErrorResolverImpl>(context) ? context : nullptr;
        void* block = KIV_T_MT::KIVMemAlloc(sizeof(ErrorStrategist));
        // Declared as the base type because destroyStrategist casts its void pointer back to that
        // same type.
        ROVVantryErrorStrategistKIVImpl* strategist;
        try {
            strategist = new (block) ErrorStrategist(resolver);
        } catch (...) {
            // Until construction succeeds nothing else owns the block, so it is freed here before
            // the exception goes on to ReportingCall.
            KIV_T_MT::KIVMemFree(block);
            throw;
        }
        return MakeInstanceContainer(strategist, ROVVantryErrorStrategistKIVImpl::kSignature,
                                     ROVVantryErrorStrategistKIVImpl::kInterface, destroyStrategist);
    });
}

// Null when the container does not hold a strategist, so each caller tests the result before using
// it.
ROVVantryErrorStrategistKIVImpl* strategistOf(KIVContainer container) {
    return Unwrap<ROVVantryErrorStrategistKIVImpl>(container);
}

CRAZOzedo arrayOf(KIVContainer conditions) { return CRAZOzedo(conditions); }

KIVUInt8 KIV_CALL addWarningConditions(KIVContainer container, KIVContainer conditions) {
    auto* strategist = strategistOf(container);
    // The test comes first, so the list is wrapped and passed on only when there is a strategist.
    // The result is 0 or 1.
    return strategist && strategist->AddWarningConditions(arrayOf(conditions));
}

KIVUInt8 KIV_CALL addErrorConditions(KIVContainer container, KIVContainer conditions) {
    auto* strategist = strategistOf(container);
    return strategist && strategist->AddErrorConditions(arrayOf(conditions));
}

// The strategist keeps the array alive; the caller gets it without a reference.
KIVContainer KIV_CALL getWarningConditions(KIVContainer container) {
    auto* strategist = strategistOf(container);
    // The pointer is good only while the strategist still holds that array, so a caller that wants
    // it for longer must take a reference of its own.
    return strategist ? strategist->GetWarningConditions().get() : nullptr;
}

KIVContainer KIV_CALL getErrorConditions(KIVContainer container) {
    auto* strategist = strategistOf(container);
    return strategist ? strategist->GetErrorConditions().get() : nullptr;
}

KIVUInt8 KIV_CALL attachObserver(KIVContainer container, KIVContainer observer) {
    auto* strategist = strategistOf(container);
    if (strategist == nullptr) return false;
    strategist->AttachObserver(observer);
    // True says only that the container held a strategist; it tells nothing about what the
    // attaching did.
    return true;
}

KIVUInt8 KIV_CALL removeObserver(KIVContainer container, KIVContainer observer) {
    auto* strategist = strategistOf(container);
    if (strategist == nullptr) return false;
    strategist->RemoveObserver(observer);
    return true;
}

// An observer or resolver the report reaches may drop the last reference to the
// strategist (a client ending its work on a fatal error); the report holds one
// of its own, so the strategist goes only once it has finished.
KIVUInt8 KIV_CALL reportError(KIVContainer container, KIVContainer message, KIVInt32 mayContinue,
                              KIVContainer context) {
    auto* strategist = strategistOf(container);
    if (strategist == nullptr) return false;
    // Locals are destroyed in reverse order, after the result is computed: first the context, then
    // the message, and the strategist's reference last. The message and context are held for the
    // same reason as the strategist.
    KIVContainerRef held(container);
    KIVContainerRef messageRef(message);
    KIVContainerRef contextRef(context);
    // Any nonzero mayContinue counts as true, so 1 and -1 mean the same.
    return strategist->Error(messageRef.get(), mayContinue != 0, contextRef.get());
}

KIVContainer KIV_CALL newExternalObserver(KIVInt32 userData, VantryErrorReleaseProc release,
                                          VantryWarningCallback warning,
                                          VantryFatalErrorCallback fatalError) {
    // Passes on the user data and callbacks as they came. MakeClientObserver reaches this
    // procedure through the maker's table.
    return ReportingCall(
        [&] { return NewExternalObserverContainer(userData, release, warning, fatalError); });
}

// A callback may drop the last reference to its own observer or resolver; the
// call holds one, so the object is released only once the call is over.
void KIV_CALL observerWarning(KIVContainer container, KIVContainer message, KIVContainer data) {
    if (auto* observer = Unwrap<ROVVantryErrorObserverImpl>(container)) {
        // Taken after the unwrap and before the call, in the same block, so it is dropped only
        // when Warning has returned or thrown.
        KIVContainerRef held(container);
        observer->Warning(message, data);
    }
}

void KIV_CALL observerFatalError(KIVContainer container, KIVContainer message, KIVContainer data) {
    if (auto* observer = Unwrap<ROVVantryErrorObserverImpl>(container)) {
        KIVContainerRef held(container);
        observer->FatalError(message, data);
    }
}

KIVContainer KIV_CALL newExternalResolver(KIVInt32 userData, VantryErrorReleaseProc release,
                                          VantryResolveCallback resolve) {
    return ReportingCall([&] { return NewExternalResolverContainer(userData, release, resolve); });
}

KIVInt32 KIV_CALL resolveUnknownErrorType(KIVContainer container, KIVContainer message, KIVContainer data) {
    auto* resolver = Unwrap<ROVVantryErrorResolverImpl>(container);
    // A container without a resolver gives 0, and no callback is run.
    if (resolver == nullptr) return 0;
    KIVContainerRef held(container);
    return resolver->ResolveUnknownErrorType(message, data);
}

using StrategistRows = kivclient::ROVVantryErrorStrategistRows;
using StrategistTable = kivclient::ListedRegistrations<StrategistRows>;
using NewObserverRows = kivclient::NewROVVantryErrorObserverRows;
using NewObserverTable = kivclient::ListedRegistrations<NewObserverRows>;
using ObserverRows = kivclient::ROVVantryErrorObserverRows;
using ObserverTable = kivclient::ListedRegistrations<ObserverRows>;
using NewResolverRows = kivclient::NewROVVantryErrorResolverRows;
using NewResolverTable = kivclient::ListedRegistrations<NewResolverRows>;
using ResolverRows = kivclient::ROVVantryErrorResolverRows;
using ResolverTable = kivclient::ListedRegistrations<ResolverRows>;

const KIVProcRegistration kStrategistRows[] = {
    StrategistTable::row<StrategistRows::NewROVVantryErrorStrategist>(newStrategist),
    StrategistTable::row<StrategistRows::AddWarningConditions>(addWarningConditions),
    StrategistTable::row<StrategistRows::AddErrorConditions>(addErrorConditions),
    StrategistTable::row<StrategistRows::GetWarningConditions>(getWarningConditions),
    StrategistTable::row<StrategistRows::GetErrorConditions>(getErrorConditions),
    StrategistTable::row<StrategistRows::AttachObserver>(attachObserver),
    StrategistTable::row<StrategistRows::RemoveObserver>(removeObserver),
    StrategistTable::row<StrategistRows::Error>(reportError),
};
// Making an observer starts from callbacks and has no container to act on, so it sits in an
// interface apart from the observer's own calls. Resolvers are split the same way, while the
// strategist's maker shares a table with its other procedures.
const KIVProcRegistration kNewObserverRows[] = {
    NewObserverTable::row<NewObserverRows::NewExternalROVVantryErrorObserver>(newExternalObserver),
};
const KIVProcRegistration kObserverRows[] = {
    ObserverTable::row<ObserverRows::Warning>(observerWarning),
    ObserverTable::row<ObserverRows::FatalError>(observerFatalError),
};
const KIVProcRegistration kNewResolverRows[] = {
    NewResolverTable::row<NewResolverRows::NewExternalROVVantryErrorResolver>(newExternalResolver),
};
const KIVProcRegistration kResolverRows[] = {
    ResolverTable::row<ResolverRows::ResolveUnknownErrorType>(resolveUnknownErrorType),
};

// Each name must stay paired with its own rows, since a client that finds an interface by name
// calls its procedures with the signatures that interface promises.
const OfferedInterface kErrorInterfaces[] = {
    {"ROVVantryErrorStrategistInterface", kStrategistRows},
    {"NewROVVantryErrorObserverInterface", kNewObserverRows},
    {"ROVVantryErrorObserverInterface", kObserverRows},
    {"NewROVVantryErrorResolverInterface", kNewResolverRows},
    {"ROVVantryErrorResolverInterface", kResolverRows},
};

}  // namespace

// The span views a static array, so callers may keep it without copying.
std::span<const OfferedInterface> ErrorInterfaces() { return kErrorInterfaces; }

}  // namespace vantry
