#pragma once

#include "ClassTable.h"
#include "ImplementationTable.h"

namespace lintel {

// The XML writer's boss and the XML utilities on the utilities boss.
void registerXMLClasses(ImplementationTable& implementations, ClassTable& classes);

}  // namespace lintel
