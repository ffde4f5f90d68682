#pragma once

#include "lintel/ITSUnknown.h"

#include <cstdint>

namespace trellis {

// A shown panel's widget with the widget ID given, counted; null when the panel
// is not shown or none of its widgets has the ID.
ITSUnknown* findPanelWidget(std::uint32_t panelID, std::int32_t widgetID);
// The deepest widget of a shown panel under the point (panel window client
// coordinates) that is shown and enabled, counted; null when there is none.
ITSUnknown* panelWidgetAt(std::uint32_t panelID, double x, double y);

}  // namespace trellis
