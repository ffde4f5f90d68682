#pragma once

// The host's drag controller (interface 0x7501). A source fills the drag in
// AddDragContent: it asks for the handler of its flavour, fills the handler's
// data, hands the handler over, then adds drag items and their flavours. A
// target takes the data of a flavour on drop, then reads the target handler.
#include "lintel/ITSUnknown.h"
#include "lintel/TSGeometry.h"
#include "trellis/DragDrop.h"
#include "trellis/IEventHandler.h"

class IDataExchangeHandler;

class IDragDropController : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x7501};

    // A new, empty handler of the flavour, counted; null when no class
    // handles it.
    virtual IDataExchangeHandler* QueryHandler(DragDrop::Flavor flavor) = 0;
    // The handler holding the source's data for this drag (null clears it).
    virtual void SetSourceHandler(IDataExchangeHandler* handler) = 0;
    virtual IDataExchangeHandler* QuerySourceHandler() const = 0;
    virtual void NewDragItem() = 0;
    // To the last item; a flavour before any item starts one.
    virtual void AddDragItemFlavor(DragDrop::Flavor flavor) = 0;
    // Takes the dragged data of the source flavour into a handler of the
    // target flavour: kSuccess, then QueryTargetHandler answers it.
    virtual ErrorCode InternalizeDragContent(DragDrop::Flavor sourceFlavor, DragDrop::Flavor targetFlavor) = 0;
    virtual IDataExchangeHandler* QueryTargetHandler() const = 0;
    // Forgets the items, flavours and handlers (a drag starts with this).
    virtual void ClearDragContent() = 0;

    // Runs a drag from a widget with a drag source (0x7502), from a press,
    // until the release or Escape. kTrue when a drag ran.
    virtual bool16 StartDrag(ITSUnknown* sourceWidget, const WidgetEvent& press) = 0;
    virtual bool16 IsDragInProgress() const = 0;
    // Where the mouse is in the coordinates of the target it is over.
    virtual TSPoint GetTargetPoint() const = 0;

protected:
    ~IDragDropController() = default;
};
