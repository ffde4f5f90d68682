#pragma once

// The widgets of the tab-order dialog.
#include "lintel/ids.h"
#include "trellis/IControlView.h"

namespace knobwell {

inline constexpr WidgetID kOrderList{0x14651};
inline constexpr WidgetID kMoveUpButton{0x1467D};
inline constexpr WidgetID kMoveDownButton{0x1467E};
inline constexpr std::uint32_t kTabOrderDialogView = 6000;

}  // namespace knobwell
