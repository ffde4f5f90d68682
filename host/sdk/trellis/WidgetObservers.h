#pragma once

#include "lintel/ITSUnknown.h"

namespace trellis {

// The observers (0x11A) of a widget and of every widget below it attach to
// what they watch, parents first; detaching goes the other way, children first.
void attachWidgetObservers(ITSUnknown* widget);
void detachWidgetObservers(ITSUnknown* widget);

}  // namespace trellis
