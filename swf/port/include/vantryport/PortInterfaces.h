// The port protocol the library offers: the depth procedures, the host
// graphics manager's drawing protocol, and the graphics-state queries.
#pragma once

#include "vantryport/ErrorInterfaces.h"

namespace vantry {

// ROVSWFNewPortInterface: NewPort and the two depth procedures.
OfferedInterface NewPortInterface();
// ROVVantryInterface, its 66 rows in registration order.
OfferedInterface PortProtocolInterface();
// ROVSWFGStatePortInterface, its 22 rows in registration order.
OfferedInterface GStatePortInterface();

}  // namespace vantry
