#pragma once

// The drop target of a reorderable list box: it takes rows dragged in the
// list's private flavour and moves the list's selected rows before the row
// the drop lands on. The template moves them for a list of that element type.
#include "ReorderRows.h"
#include "lintel/InterfacePtr.h"
#include "trellis/CDragDropSource.h"

namespace knobwell {

class ListBoxListZOrderDDTarget : public CListBoxDragDropTarget {
public:
    using CListBoxDragDropTarget::CListBoxDragDropTarget;
    DragDrop::TargetResponse CouldAcceptTypes(const DataObjectIterator& flavors, ITSUnknown* source,
                                              IDragDropController* controller) const override;
    ErrorCode ProcessDragDropCommand(IDragDropController* controller, DragDrop::Command command) override;

protected:
    // -2: after the last row.
    virtual void MoveSelectedRowsTo(std::int32_t drop) = 0;
};

template <class T>
class ListBoxListZOrderDDTargetOf final : public ListBoxListZOrderDDTarget {
public:
    using ListBoxListZOrderDDTarget::ListBoxListZOrderDDTarget;

protected:
    void MoveSelectedRowsTo(std::int32_t drop) override {
        const InterfacePtr<IListControlData> data(Boss(), IListControlData::kDefaultIID);
        const InterfacePtr<IListBoxController> list(Boss(), IListBoxController::kDefaultIID);
        knobwell::MoveSelectedRowsTo(static_cast<IListControlDataOf<T>*>(data.get()), list.get(), drop);
    }
};

}  // namespace knobwell
