/*
 * Supplies the default answers of drag sources and drop targets, and the list and tree versions
 * that turn points into rows. The plain source allows a drag but adds no content, and the plain
 * target accepts nothing, so a derived class has to override these for anything to be dragged or
 * dropped. The list versions reckon with the row height and the list's length, the tree version
 * with the frames of the row widgets in its panel. Outlines are in the widget's own coordinates,
 * starting at 0, 0.
 */
#include "WidgetEvents.h"
#include "lintel/InterfacePtr.h"
#include "trellis/CDragDropSource.h"
#include "trellis/IControlView.h"
#include "trellis/IDragDropController.h"
#include "trellis/IListControlData.h"
#include "trellis/IListControllers.h"
#include "trellis/IPanelControlData.h"
#include "trellis/ITreeView.h"

#include <cmath>

namespace {

// Keeps the frame's size and drops its position: a frame 100 wide and 30 high gives 0, 0, 100, 30
// wherever it stands. Empty for a widget without a view.
TSRect ownBounds(ITSUnknown* widget) {
    const InterfacePtr<IControlView> view(widget, IControlView::kDefaultIID);
    if (!view) return {};
    const TSRect frame = view->GetFrame();
    return {0, 0, frame.right - frame.left, frame.bottom - frame.top};
}

std::int32_t rowCount(ITSUnknown* widget) {
    const InterfacePtr<IListControlData> list(widget, IListControlData::kDefaultIID);
    return list ? list->Length() : 0;
}

}  // namespace

bool16 CDragDropSource::WillDrag(const WidgetEvent&) const { return kTrue; }

// False tells StartDrag that there is nothing to drag, and it gives up before its message loop.
bool16 CDragDropSource::AddDragContent(IDragDropController*) { return kFalse; }

TSRect CDragDropSource::DoMakeDragOutlineRegion() const { return ownBounds(Boss()); }

CursorSpec CDragDropSource::GetDragCursor() const { return {}; }

ErrorCode CDragDropSource::ProcessDragDropCommand(IDragDropController*, DragDrop::Command) { return kSuccess; }

IDataBase* CDragDropSource::GetSourceDataBase() const { return nullptr; }

bool16 WListBoxDragDropSource::WillDrag(const WidgetEvent& press) const {
    const InterfacePtr<IListBoxController> rows(Boss(), IListBoxController::kDefaultIID);
    if (!rows) return kFalse;
    const std::int32_t row = rows->RowAt(press.where.y);
    // A press on an unselected row, or on no row at all, starts no drag.
    return row >= 0 && rows->IsSelected(row) ? kTrue : kFalse;
}

TSRect WListBoxDragDropSource::DoMakeDragOutlineRegion() const {
    const InterfacePtr<IListBoxController> rows(Boss(), IListBoxController::kDefaultIID);
    TSRect band = ownBounds(Boss());
    // A null buffer with no room asks just for the count. A missing controller counts as no
    // selection, so rows is not null past the next line.
    const std::int32_t count = rows ? rows->GetSelected(nullptr, 0) : 0;
    if (count == 0) return {};
    std::int32_t first = 0;
    rows->GetSelected(&first, 1);
    std::int32_t last = 0;
    for (std::int32_t row = rowCount(Boss()) - 1; row >= 0; --row)
        if (rows->IsSelected(row)) {
            last = row;
            break;
        }
    // The band also covers unselected rows in between: with rows 20 high and rows 1 and 3
    // selected, it runs from 20 to 80.
    band.top = first * rows->GetRowHeight();
    band.bottom = (last + 1) * rows->GetRowHeight();
    return band;
}

DragDrop::TargetResponse CDragDropTarget::CouldAcceptTypes(const DataObjectIterator&, ITSUnknown*,
                                                           IDragDropController*) const {
    return DragDrop::kWontAcceptTargetResponse;
}

void CDragDropTarget::DoDragEnter(IDragDropController*) {}

void CDragDropTarget::DoDragWithin(IDragDropController*) {}

void CDragDropTarget::DoDragLeave(IDragDropController*) {}

TSRect CDragDropTarget::DoMakeDropHiliteRegion() const { return ownBounds(Boss()); }

ErrorCode CDragDropTarget::ProcessDragDropCommand(IDragDropController*, DragDrop::Command) { return kFailure; }

// Gives -2 when there is no item to drop before: the list is empty, the point is past the middle
// of the last row, or the controller or rows are missing.
std::int32_t CListBoxDragDropTarget::GetDropBeforeItemNumber(IDragDropController* controller) const {
    const InterfacePtr<IListBoxController> rows(Boss(), IListBoxController::kDefaultIID);
    if (!rows || !controller) return -2;
    const double y = controller->GetTargetPoint().y;
    const std::int32_t count = rowCount(Boss());
    // The negated test also catches a NaN. A point above the list drops before the first item.
    if (!(y >= 0)) return count > 0 ? 0 : -2;
    // Adding a half picks the nearest row boundary: with rows 20 high, 29 gives 1 and 30 gives 2.
    // In a list of two rows, 2 is past the end and becomes -2. The comparison comes before the
    // cast, which keeps values too large for the integer out of it.
    const double boundary = std::floor(y / rows->GetRowHeight() + 0.5);
    return boundary < count ? static_cast<std::int32_t>(boundary) : -2;
}

// The code is 1 for the upper half of the row, -1 for its lower half or anything below it, and 0
// when there is no row. With rows at 0 to 20 and 20 to 40, a point at 25 gives the second row and
// 1, a point at 35 the same row and -1.
IControlView* CTreeViewDragDropTarget::GetTarget(const TSPoint& point, std::int32_t* positionCode) const {
    if (positionCode) *positionCode = 0;
    const InterfacePtr<IPanelControlData> rows(Boss(), IPanelControlData::kDefaultIID);
    IControlView* nearest = nullptr;
    std::int32_t code = 0;
    for (std::int32_t n = 0; rows && n < rows->Length(); ++n) {
        const InterfacePtr<IControlView> row(rows->GetWidget(n), IControlView::kDefaultIID);
        const InterfacePtr<INodeIDData> node(rows->GetWidget(n), INodeIDData::kDefaultIID);
        // Hidden rows and children that are not nodes are passed over, since the early stop below
        // relies on frames that follow each other downwards.
        if (!row || !node || !row->IsVisible()) continue;
        const TSRect frame = row->GetFrame();
        // Rows stand top to bottom: the last row that starts above the point
        // holds it, or the first row when the point is above them all.
        if (nearest && !(point.y >= frame.top)) break;
        nearest = row.get();  // the panel holds the row
        code = point.y < (frame.top + frame.bottom) / 2 ? 1 : -1;
    }
    if (positionCode) *positionCode = code;
    return nearest;
}

IControlView* CTreeViewDragDropTarget::GetTarget(IDragDropController* controller,
                                                 std::int32_t* positionCode) const {
    if (!controller) {
        if (positionCode) *positionCode = 0;
        return nullptr;
    }
    return GetTarget(controller->GetTargetPoint(), positionCode);
}
