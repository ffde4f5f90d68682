#pragma once

// The host's drag sources and drop targets, which plug-ins' derive from.
// CDragDropSource drags its whole widget and starts nothing by itself;
// WListBoxDragDropSource drags a list box's selected rows from a press on one
// of them. CDragDropTarget refuses everything; CListBoxDragDropTarget knows
// the row a drop lands before, CTreeViewDragDropTarget the node row and side.
#include "lintel/CTSUnknown.h"
#include "trellis/IControlView.h"
#include "trellis/IDragDropSource.h"
#include "trellis/IDragDropTarget.h"
#include "trellis/TrellisAPI.h"

class TRELLIS_API CDragDropSource : public CTSUnknown<IDragDropSource> {
public:
    using CTSUnknown::CTSUnknown;

    bool16 WillDrag(const WidgetEvent& press) const override;
    bool16 AddDragContent(IDragDropController* controller) override;
    TSRect DoMakeDragOutlineRegion() const override;
    CursorSpec GetDragCursor() const override;
    ErrorCode ProcessDragDropCommand(IDragDropController* controller, DragDrop::Command command) override;
    IDataBase* GetSourceDataBase() const override;
};

class TRELLIS_API WListBoxDragDropSource : public CDragDropSource {
public:
    using CDragDropSource::CDragDropSource;

    // Only a press on a selected row drags.
    bool16 WillDrag(const WidgetEvent& press) const override;
    // The band from the first to the last selected row.
    TSRect DoMakeDragOutlineRegion() const override;
};

class TRELLIS_API CDragDropTarget : public CTSUnknown<IDragDropTarget> {
public:
    using CTSUnknown::CTSUnknown;

    DragDrop::TargetResponse CouldAcceptTypes(const DataObjectIterator& flavors, ITSUnknown* source,
                                              IDragDropController* controller) const override;
    void DoDragEnter(IDragDropController* controller) override;
    void DoDragWithin(IDragDropController* controller) override;
    void DoDragLeave(IDragDropController* controller) override;
    TSRect DoMakeDropHiliteRegion() const override;
    ErrorCode ProcessDragDropCommand(IDragDropController* controller, DragDrop::Command command) override;
};

// A button's drop target: like the base it refuses everything and lights the
// whole button; a derived target says what a drop on the button does.
class CButtonDragDropTarget : public CDragDropTarget {
public:
    using CDragDropTarget::CDragDropTarget;
};

class TRELLIS_API CListBoxDragDropTarget : public CDragDropTarget {
public:
    using CDragDropTarget::CDragDropTarget;

    // The row the drop lands before: the nearest row boundary to the mouse,
    // -2 after the last row.
    std::int32_t GetDropBeforeItemNumber(IDragDropController* controller) const;
};

// A tree's drop target: the node widget a drop lands on and whether it goes
// before that row (1, the upper half) or after it (-1, the lower half); above
// the first row is before it, below the last after it.
class TRELLIS_API CTreeViewDragDropTarget : public CDragDropTarget {
public:
    using CDragDropTarget::CDragDropTarget;

    // The node widget, not counted, at the point in the tree's own space;
    // null, with the code 0, for a tree without rows.
    IControlView* GetTarget(const TSPoint& point, std::int32_t* positionCode) const;
    // The same at the drag's point.
    IControlView* GetTarget(IDragDropController* controller, std::int32_t* positionCode) const;
};
