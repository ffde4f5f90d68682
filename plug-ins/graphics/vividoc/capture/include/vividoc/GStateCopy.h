// A drawing call's graphics state handed to a port of the plug-in's own, so
// what it draws there looks as it would have on the port it came from.
#pragma once

#include "vividoc/VividocPort.h"

namespace vividoc {

// Stroke parameters, overprint, and the colour and alpha paints with their
// matrices (bit 0 of their flags); errors the port answers are raised.
void CopyGStateInto(const CROVPort& port, VividocPort::GState* gs);

}  // namespace vividoc
