// The object model's exports: the session, object creation and the utilities.
#include "Host.h"
#include "lintel/CreateObject.h"
#include "lintel/ISession.h"

ISession* GetExecutionContextSession() {
    lintel::Host* host = lintel::Host::current();
    return host ? host->session() : nullptr;
}

ITSUnknown* CreateObject(ClassID classID, TSIID iid) {
    lintel::Host* host = lintel::Host::current();
    return host ? host->createObject(classID, iid) : nullptr;
}

ITSUnknown* UtilsBoss::QueryUtils(TSIID iid) {
    lintel::Host* host = lintel::Host::current();
    return host ? host->queryUtils(iid) : nullptr;
}
