#pragma once

#include "lintel/LintelAPI.h"
#include "lintel/TSString.h"

#include <cstdint>

// The tip of a widget as the loaded plug-ins' tips resources give it, its key
// translated for the session; empty when no plug-in gives the widget a tip.
LINTEL_API TSString WidgetTipText(std::uint32_t widgetID);
