// A drawing call's graphics state handed to a port of the plug-in's own, so
// what it draws there looks as it would have on the port it came from.
#pragma once

#include "vividoc_capture/VividocPort.h"

namespace vividoc {

// Stroke parameters, overprint, and the colour and alpha paints with their
// matrices (bit 0 of their flags); errors the port answers are raised.
void CopyGStateInto(const CROVPort& port, VividocPort::GState* gs);

// All of the above, and the constant alpha, blending mode, the render intent
// and overprint mode where the port below has them set, its colour-conversion
// options, and its current path, mapped back to user space so the port's own
// transformation places it.
void CopyWholeGStateInto(const CROVPort& port, const CROVGStatePort& below);

}  // namespace vividoc
