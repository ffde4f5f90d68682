#pragma once

// A widget's drop target (interface 0x7503).
#include "lintel/ITSUnknown.h"
#include "lintel/TSGeometry.h"
#include "trellis/DragDrop.h"

class IDragDropController;

class IDragDropTarget : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID{0x7503};

    // Whether the target would take what is dragged; the source is the
    // source widget's boss.
    virtual DragDrop::TargetResponse CouldAcceptTypes(const DataObjectIterator& flavors, ITSUnknown* source,
                                                      IDragDropController* controller) const = 0;
    virtual void DoDragEnter(IDragDropController* controller) = 0;
    virtual void DoDragWithin(IDragDropController* controller) = 0;
    virtual void DoDragLeave(IDragDropController* controller) = 0;
    virtual TSRect DoMakeDropHiliteRegion() const = 0;
    virtual ErrorCode ProcessDragDropCommand(IDragDropController* controller, DragDrop::Command command) = 0;

protected:
    ~IDragDropTarget() = default;
};
