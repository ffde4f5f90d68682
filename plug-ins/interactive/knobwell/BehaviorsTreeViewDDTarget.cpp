// The actions list takes a drop of an action row: it records where the
// dragged actions go, before or after the row the drop lands on; the row's
// click handler moves them once the drag is over.
#include "BehaviorDragDrop.h"
#include "BehaviorsTreeViewAdapter.h"
#include "PendingMove.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CDragDropSource.h"
#include "trellis/IDataExchangeHandler.h"
#include "trellis/IDragDropController.h"
#include "trellis/ITreeView.h"

namespace {

constexpr DragDrop::TargetResponse kAcceptActions{1};

class BehaviorsTreeViewDDTarget final : public CTreeViewDragDropTarget {
public:
    using CTreeViewDragDropTarget::CTreeViewDragDropTarget;

    DragDrop::TargetResponse CouldAcceptTypes(const DataObjectIterator& flavors, ITSUnknown*,
                                              IDragDropController*) const override {
        return flavors.HasFlavor(knobwell::kBehaviorDragFlavor) ? kAcceptActions
                                                                : DragDrop::kWontAcceptTargetResponse;
    }

    // Never reports an error: a drop it cannot place is only not recorded.
    ErrorCode ProcessDragDropCommand(IDragDropController* controller, DragDrop::Command) override {
        std::int32_t code = 0;
        IControlView* row = controller ? GetTarget(controller, &code) : nullptr;
        const InterfacePtr<INodeIDData> node(row, INodeIDData::kDefaultIID);
        const auto position = node ? knobwell::DropPosition(node->Get(), code) : std::nullopt;
        if (!position) return kSuccess;
        if (controller->InternalizeDragContent(knobwell::kBehaviorDragFlavor,
                                               knobwell::kBehaviorDragFlavor) != kSuccess)
            return kSuccess;
        const InterfacePtr<IDataExchangeHandler> handler(controller->QueryTargetHandler());
        const InterfacePtr<IBehaviorDragDropData> dragged(handler, IBehaviorDragDropData::kDefaultIID);
        const InterfacePtr<IMoveBehaviorData> move(Boss(), IMoveBehaviorData::kDefaultIID);
        const auto adapter = knobwell::QueryBehaviorsAdapter(Boss());
        if (!dragged || !move || !adapter || adapter->GetEntryCount() == 0) return kSuccess;
        move->Set(dragged->GetSourceDataBase(), dragged->GetItems(), adapter->GetEntryEvent(0), *position);
        return kSuccess;
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(BehaviorsTreeViewDDTarget, 0x159DB, false);
