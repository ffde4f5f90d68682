/*
 * Finds the drawing port of an object, asking its drawing options first and its port holder
 * second. Options whose port is null do not end the search, and an empty handle means neither had
 * one.
 */
#include "vividoc/ObjectPorts.h"

#include "lintel/IPortHolder.h"
#include "lintel/InterfacePtr.h"

namespace vividoc {

CROVPort GetObjectROVPort(ITSUnknown* object) {
    if (object == nullptr) return {};
    const InterfacePtr<IDrawingOptions> options(object, UseDefaultIID());
    if (options && options->GetROVPort() != nullptr) return CROVPort(options->GetROVPort());
    const InterfacePtr<IPortHolder> holder(object, UseDefaultIID());
    if (holder && holder->GetPort() != nullptr) return CROVPort(holder->GetPort());
    return {};
}

}  // namespace vividoc
