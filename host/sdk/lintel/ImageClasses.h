#pragma once

#include "ClassTable.h"
#include "ImplementationTable.h"

namespace lintel {

// The image attributes (0x1706), the pixel source over a drawn picture
// (0x17613), the converter (0x1732) and the image writer (0x1D02).
void registerImageClasses(ImplementationTable& implementations, ClassTable& classes);

}  // namespace lintel
