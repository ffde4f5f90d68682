#include "ListBoxListZOrderDDTarget.h"

#include "ListBoxDragDrop.h"
#include "trellis/IDragDropController.h"

namespace knobwell {

namespace {
constexpr DragDrop::TargetResponse kAcceptRows{2};
}  // namespace

DragDrop::TargetResponse ListBoxListZOrderDDTarget::CouldAcceptTypes(const DataObjectIterator& flavors,
                                                                     ITSUnknown*,
                                                                     IDragDropController*) const {
    return flavors.HasFlavor(kListBoxRowsFlavor) ? kAcceptRows : DragDrop::kWontAcceptTargetResponse;
}

// Only the data of a drag that carries the flavour is taken, so rows dragged
// from elsewhere never move this list.
ErrorCode ListBoxListZOrderDDTarget::ProcessDragDropCommand(IDragDropController* controller,
                                                            DragDrop::Command) {
    if (!controller) return kSuccess;
    const std::int32_t drop = GetDropBeforeItemNumber(controller);
    if (controller->InternalizeDragContent(kListBoxRowsFlavor, kListBoxRowsFlavor) == kSuccess)
        MoveSelectedRowsTo(drop);
    return kSuccess;
}

}  // namespace knobwell
