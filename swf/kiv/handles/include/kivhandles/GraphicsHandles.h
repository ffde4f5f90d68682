// Typed handles over host objects of the graphics manager, the font engine and
// the object model: a counted container with the table of its interface.
#pragma once

#include "kivhandles/ColorSpaceHandle.h"
#include "kivhandles/DictionaryHandle.h"
#include "kivhandles/ImageHandles.h"
#include "kivhandles/PaintHandle.h"
#include "kivhandles/PathHandles.h"
#include "kivhandles/PortHandles.h"
#include "kivhandles/TextHandles.h"

namespace KIV_T_MT {

using CROVFunction = StaticHandle<ROVFunctionRows>;
using CPOSNumber = StaticHandle<POSNumberRows>;

}  // namespace KIV_T_MT
