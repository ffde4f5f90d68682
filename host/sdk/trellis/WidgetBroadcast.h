#pragma once

#include "lintel/ITSUnknown.h"

namespace trellis {

// Tells the observers of the widget's subject (0x119) about a change under the
// protocol; a widget without a subject tells no one.
void broadcast(ITSUnknown* widget, MessageID change, TSIID protocol);

// Invalidates the widget's view, when it has one.
void invalidate(ITSUnknown* widget);

}  // namespace trellis
