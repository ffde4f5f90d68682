#pragma once

// The session's drag controller, and the host's test of whether a press turns
// into a drag. Drags stay inside the host: the source's window captures the
// mouse and runs the drag from its own messages until the release or Escape.
#include "lintel/ids.h"
#include "trellis/IDragDropController.h"
#include "trellis/TrellisAPI.h"

// The one controller of the session, not counted.
TRELLIS_API IDragDropController* GetDragDropController();
// Makes the class's data-exchange handler (0x7505) the one for its flavour.
// kFalse when the class has none.
TRELLIS_API bool16 RegisterDataExchangeClass(ClassID handlerClass);
// Whether the press being handled starts a drag: looks ahead in the window's
// mouse messages for a move beyond 3 pixels before the button comes up, and
// leaves them queued as they were.
TRELLIS_API bool16 IsUserStartingDrag(const WidgetEvent& press);
// The modifier keys held now (kShiftModifier, kControlModifier, kAltModifier),
// as events report them: what a drop target reads on entering or dropping.
TRELLIS_API std::uint32_t GetHeldModifiers();
