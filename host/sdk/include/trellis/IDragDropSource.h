#pragma once

// A widget's drag source (interface 0x7502).
#include "lintel/ITSUnknown.h"
#include "lintel/TSGeometry.h"
#include "trellis/DragDrop.h"
#include "trellis/ICursorProvider.h"
#include "trellis/IEventHandler.h"

class IDataBase;
class IDragDropController;

class IDragDropSource : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x7502};

    // Whether a press may start a drag here.
    virtual bool16 WillDrag(const WidgetEvent& press) const = 0;
    // Fills the drag (see IDragDropController); kFalse: no drag starts.
    virtual bool16 AddDragContent(IDragDropController* controller) = 0;
    // What is drawn while dragging, in the source widget's coordinates.
    virtual TSRect DoMakeDragOutlineRegion() const = 0;
    virtual CursorSpec GetDragCursor() const = 0;
    // The drag ended: dropped (after the target's own command) or cancelled.
    virtual ErrorCode ProcessDragDropCommand(IDragDropController* controller, DragDrop::Command command) = 0;
    virtual IDataBase* GetSourceDataBase() const = 0;

protected:
    ~IDragDropSource() = default;
};
