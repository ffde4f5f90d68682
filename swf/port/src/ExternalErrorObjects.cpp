/*
 * Turns client callbacks and a userData value into observer and resolver objects held in host
 * containers. The two creating functions allocate the object in host memory and register a destroy
 * procedure with the container. Calls are passed to the matching callback with userData in front,
 * and the destructor tells the client through release that userData is no longer needed.
 */
#include "vantryport/ExternalErrorObjects.h"

#include "kivhandles/ObjectModel.h"
#include "vantryport/InstanceContainers.h"

#include <new>

namespace vantry {
namespace {

// The host deletes the object with its last container reference.
template <typename T>
void KIV_CALL destroyInstance(void* instance) {
    // newContainer stores a Base pointer and instantiates this with Base, so the types agree. The
    // client's release callback is reached only if Base has a virtual destructor, and the memory
    // can be freed through this pointer only if Base sits at the start of the block.
    auto* object = static_cast<T*>(instance);
    object->~T();
    KIV_T_MT::KIVMemFree(object);
}

template <typename Base, typename T, typename... Arguments>
KIVContainer newContainer(Arguments... arguments) {
    void* block = KIV_T_MT::KIVMemAlloc(sizeof(T));
    Base* object = new (block) T(arguments...);
    return MakeInstanceContainer(object, Base::kSignature, Base::kInterface, destroyInstance<Base>);
}

}  // namespace

// A client may hand no release callback.
ExternalROVVantryErrorObserverImpl::~ExternalROVVantryErrorObserverImpl() {
    if (release_) release_(userData_);
}

void ExternalROVVantryErrorObserverImpl::Warning(KIVContainer message, KIVContainer data) {
    // Without a callback the warning is dropped silently; the observer still counts as told.
    if (warning_.proc) warning_.proc(userData_, message, data);
}

void ExternalROVVantryErrorObserverImpl::FatalError(KIVContainer message, KIVContainer data) {
    if (fatalError_.proc) fatalError_.proc(userData_, message, data);
}

ExternalROVVantryErrorResolverImpl::~ExternalROVVantryErrorResolverImpl() {
    if (release_) release_(userData_);
}

KIVInt32 ExternalROVVantryErrorResolverImpl::ResolveUnknownErrorType(KIVContainer message,
                                                                     KIVContainer data) {
    // With no callback the answer is 2, which ErrorStrategist::classify takes in its default case
    // as fatal.
    return resolve_.proc ? resolve_.proc(userData_, message, data) : 2;
}

KIVContainer NewExternalObserverContainer(KIVInt32 userData, VantryErrorReleaseProc release,
                                          VantryWarningCallback warning,
                                          VantryFatalErrorCallback fatalError) {
    return newContainer<ROVVantryErrorObserverImpl, ExternalROVVantryErrorObserverImpl>(userData, release,
                                                                                        warning, fatalError);
}

KIVContainer NewExternalResolverContainer(KIVInt32 userData, VantryErrorReleaseProc release,
                                          VantryResolveCallback resolve) {
    return newContainer<ROVVantryErrorResolverImpl, ExternalROVVantryErrorResolverImpl>(userData, release,
                                                                                        resolve);
}

}  // namespace vantry
