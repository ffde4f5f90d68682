// The plain callbacks a client turns into error observers and resolvers.
// Each event callback has its own type, so handing the warning callback where
// the fatal-error callback belongs does not compile; on the stack each is one
// procedure address, as the host's callers pass it.
#pragma once

#include "kiv/kiv_types.h"

extern "C" {

typedef void(KIV_CALL* VantryErrorReleaseProc)(KIVInt32 userData);
typedef KIVInt32(KIV_CALL* VantryErrorEventProc)(KIVInt32 userData, KIVContainer message, KIVContainer data);

struct VantryWarningCallback {
    VantryErrorEventProc proc;
};
struct VantryFatalErrorCallback {
    VantryErrorEventProc proc;
};
struct VantryResolveCallback {
    VantryErrorEventProc proc;
};

typedef KIVContainer(KIV_CALL* NewExternalROVVantryErrorObserverProc)(KIVInt32 userData,
                                                                      VantryErrorReleaseProc release,
                                                                      VantryWarningCallback warning,
                                                                      VantryFatalErrorCallback fatalError);
typedef KIVContainer(KIV_CALL* NewExternalROVVantryErrorResolverProc)(KIVInt32 userData,
                                                                      VantryErrorReleaseProc release,
                                                                      VantryResolveCallback resolve);
typedef void(KIV_CALL* ROVVantryErrorObserverEventProc)(KIVContainer observer, KIVContainer message,
                                                        KIVContainer data);
typedef KIVInt32(KIV_CALL* ROVVantryErrorResolverResolveProc)(KIVContainer resolver, KIVContainer message,
                                                              KIVContainer data);

typedef KIVContainer(KIV_CALL* ROVVantryErrorStrategistNewProc)(KIVContainer context);
typedef KIVUInt8(KIV_CALL* ROVVantryErrorStrategistConditionsProc)(KIVContainer strategist,
                                                                   KIVContainer conditions);
typedef KIVContainer(KIV_CALL* ROVVantryErrorStrategistGetConditionsProc)(KIVContainer strategist);
typedef KIVUInt8(KIV_CALL* ROVVantryErrorStrategistObserverProc)(KIVContainer strategist,
                                                                 KIVContainer observer);
typedef KIVUInt8(KIV_CALL* ROVVantryErrorStrategistErrorProc)(KIVContainer strategist, KIVContainer message,
                                                              KIVInt32 mayContinue, KIVContainer context);
}
