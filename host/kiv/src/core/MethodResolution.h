#pragma once

#include "kiv/kiv_types.h"

namespace kivhost {

// Resolution by full name, because short names repeat across interfaces: the
// walk goes from the newest interface of a container down to its primary one,
// then again ignoring one trailing "V<digits>" on both names. Not found is a
// null procedure, never an error.
KIVErr KIV_CALL getMethod(void** out, KIVContainer container, KIVAtom shortName, KIVAtom fullName,
                          KIVInt32 optional);
// The same walk, starting below the named interface.
KIVErr KIV_CALL getParentMethod(void** out, KIVContainer container, KIVAtom interfaceName, KIVAtom shortName,
                                KIVAtom fullName);

int getMethodCount(const char* methodTableKey);
void resetMethodCounts();

}  // namespace kivhost
