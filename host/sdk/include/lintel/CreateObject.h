#pragma once

#include "lintel/ITSUnknown.h"
#include "lintel/LintelAPI.h"

// A new transient boss of the class, answered as a counted reference to the
// interface; null for an unknown class or a class without that interface.
LINTEL_API ITSUnknown* CreateObject(ClassID classID, TSIID iid);

template <class I>
I* CreateObject(ClassID classID) {
    return static_cast<I*>(CreateObject(classID, I::kDefaultIID));
}

// The host's and the plug-ins' utility interfaces on the utilities boss (0x1C9).
class LINTEL_API UtilsBoss {
public:
    static ITSUnknown* QueryUtils(TSIID iid);  // counted, or null
};
