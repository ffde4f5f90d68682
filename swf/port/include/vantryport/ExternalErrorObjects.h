// Error observers and resolvers made from a client's plain callbacks; they
// live in host memory as long as their containers.
#pragma once

#include "kiv/kiv_vantry.h"

namespace vantry {

// The abstract side of an observer, free of any callback types, so code that reports an event
// needs to know nothing about where the observer came from.
class ROVVantryErrorObserverImpl {
public:
    static constexpr const char* kSignature = "ROVVantryErrorObserverImpl";
    static constexpr const char* kInterface = "ROVVantryErrorObserverInterface";
    // Virtual, so that deleting through this base also runs the derived destructor.
    virtual ~ROVVantryErrorObserverImpl() = default;
    virtual void Warning(KIVContainer message, KIVContainer data) = 0;
    virtual void FatalError(KIVContainer message, KIVContainer data) = 0;
};

// Adapts a client's plain procedures to the observer operations. The event procedures return a
// KIVInt32 but Warning and FatalError return nothing, so a result of theirs has no way back to the
// caller through this class.
class ExternalROVVantryErrorObserverImpl : public ROVVantryErrorObserverImpl {
public:
    // Only stores its arguments: no procedure is called and none is checked for null here.
    ExternalROVVantryErrorObserverImpl(KIVInt32 userData, VantryErrorReleaseProc release,
                                       VantryWarningCallback warning, VantryFatalErrorCallback fatalError)
        : userData_(userData), release_(release), warning_(warning), fatalError_(fatalError) {}
    ~ExternalROVVantryErrorObserverImpl() override;
    void Warning(KIVContainer message, KIVContainer data) override;
    void FatalError(KIVContainer message, KIVContainer data) override;

private:
    // The number by which the client recognises its own state; each callback type takes it as the
    // first parameter.
    KIVInt32 userData_;
    // Takes the user data alone, without message or data, unlike the event procedures.
    VantryErrorReleaseProc release_;
    VantryWarningCallback warning_;
    VantryFatalErrorCallback fatalError_;
};

// Built like the observer base, except that its one operation returns a value, so here the answer
// does reach the caller.
class ROVVantryErrorResolverImpl {
public:
    static constexpr const char* kSignature = "ROVVantryErrorResolverImpl";
    static constexpr const char* kInterface = "ROVVantryErrorResolverInterface";
    virtual ~ROVVantryErrorResolverImpl() = default;
    virtual KIVInt32 ResolveUnknownErrorType(KIVContainer message, KIVContainer data) = 0;
};

// Holds a single event procedure beside the release procedure. Its result type matches that of
// ResolveUnknownErrorType, so an answer needs no conversion.
class ExternalROVVantryErrorResolverImpl : public ROVVantryErrorResolverImpl {
public:
    ExternalROVVantryErrorResolverImpl(KIVInt32 userData, VantryErrorReleaseProc release,
                                       VantryResolveCallback resolve)
        : userData_(userData), release_(release), resolve_(resolve) {}
    ~ExternalROVVantryErrorResolverImpl() override;
    KIVInt32 ResolveUnknownErrorType(KIVContainer message, KIVContainer data) override;

private:
    KIVInt32 userData_;
    VantryErrorReleaseProc release_;
    VantryResolveCallback resolve_;
};

// Containers over new external objects (one reference for the caller).
KIVContainer NewExternalObserverContainer(KIVInt32 userData, VantryErrorReleaseProc release,
                                          VantryWarningCallback warning, VantryFatalErrorCallback fatalError);
// Returns the same KIVContainer type as the observer maker, so the compiler cannot tell the two
// kinds apart. A mix-up shows only at run time, when a handle such as CROVVantryErrorObserver
// looks for its method table.
KIVContainer NewExternalResolverContainer(KIVInt32 userData, VantryErrorReleaseProc release,
                                          VantryResolveCallback resolve);

}  // namespace vantry
