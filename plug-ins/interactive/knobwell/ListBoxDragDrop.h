#pragma once

// Reorderable list boxes: the private flavour their dragged rows travel in,
// and the handler that carries them (the index of the first dragged row).
#include "lintel/ids.h"
#include "trellis/DragDrop.h"
#include "trellis/IControlView.h"

namespace knobwell {

inline constexpr DragDrop::Flavor kListBoxRowsFlavor = 0x2033;
inline constexpr ClassID kListBoxDEHandlerClass{0x14635};
// The handler's integer data: the first dragged row.
inline constexpr TSIID kFirstDraggedRowIID{0x1002};
// A check box beside a list that keeps it sorted; while it is on, rows stay.
inline constexpr WidgetID kSortCheckBox{0x14655};

}  // namespace knobwell
