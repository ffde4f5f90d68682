// An action row of the actions list drags its own action, whatever the list's
// selection, in the plug-in's private action flavour.
#include "BehaviorDragDrop.h"
#include "BehaviorNodeID.h"
#include "FormFieldUIUtils.h"
#include "lintel/ISelection.h"
#include "lintel/InterfacePtr.h"

#include <cstdint>
#include "shell/RegisterImplementation.h"
#include "trellis/CDragDropSource.h"
#include "trellis/DragDropControl.h"
#include "trellis/IDataExchangeHandler.h"
#include "trellis/IDragDropController.h"
#include "trellis/ITreeView.h"

namespace {

using knobwell::BehaviorNodeID;

class BehaviorTreeViewItemDDSource final : public CDragDropSource {
public:
    using CDragDropSource::CDragDropSource;

    bool16 AddDragContent(IDragDropController* controller) override {
        if (!controller || !RegisterDataExchangeClass(knobwell::kBehaviorDragDataClass)) return kFalse;
        const InterfacePtr<IDataExchangeHandler> handler(controller->QueryHandler(knobwell::kBehaviorDragFlavor));
        if (!handler) return kFalse;
        const InterfacePtr<IBehaviorDragDropData> data(handler, IBehaviorDragDropData::kDefaultIID);
        const auto suite = knobwell::QueryBehaviorSuite();
        if (data && suite) data->Set(sourceHandle(), rowAction(*suite.get()));
        controller->SetSourceHandler(handler.get());
        controller->NewDragItem();
        controller->AddDragItemFlavor(knobwell::kBehaviorDragFlavor);
        return kTrue;
    }

private:
    // The selected button's database as a handle value of this process.
    static std::int32_t sourceHandle() {
        const auto target = knobwell::QueryActiveTarget();
        return target ? static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(target->GetDataBase())) : 0;
    }
    // This row's action of the chosen event, with the event.
    knobwell::BehaviorDragItems rowAction(IBehaviorSuite& suite) const {
        const InterfacePtr<INodeIDData> data(Boss(), INodeIDData::kDefaultIID);
        const NodeID named = data ? data->Get() : NodeID();
        const auto* node = named.As<BehaviorNodeID>();
        const std::int32_t event = knobwell::GetSelectedEventNumber(Boss());
        if (!node || node->GetKind() != BehaviorNodeID::kAction || node->GetIndex() < 0 ||
            node->GetIndex() >= suite.CountBehaviors(event))
            return {};
        return {{event, suite.GetNthBehavior(event, node->GetIndex())}};
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(BehaviorTreeViewItemDDSource, 0x159CB, false);
