// An action row of the actions list drags its own action, whatever the list's
// selection, in the plug-in's private action flavour.
#include "BehaviorDragDrop.h"
#include "BehaviorsTreeViewAdapter.h"
#include "FormFieldUIUtils.h"
#include "lintel/ISelection.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CDragDropSource.h"
#include "trellis/DragDropControl.h"
#include "trellis/IDataExchangeHandler.h"
#include "trellis/IDragDropController.h"
#include "trellis/ITreeView.h"

#include <cstdint>

namespace {

class BehaviorTreeViewItemDDSource final : public CDragDropSource {
public:
    using CDragDropSource::CDragDropSource;

    bool16 AddDragContent(IDragDropController* controller) override {
        if (!controller || !RegisterDataExchangeClass(knobwell::kBehaviorDragDataClass)) return kFalse;
        const InterfacePtr<IDataExchangeHandler> handler(
            controller->QueryHandler(knobwell::kBehaviorDragFlavor));
        if (!handler) return kFalse;
        const InterfacePtr<IBehaviorDragDropData> data(handler, IBehaviorDragDropData::kDefaultIID);
        const auto suite = knobwell::QueryBehaviorSuite();
        if (data && suite) data->Set(sourceHandle(), rowAction());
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
    knobwell::BehaviorDragItems rowAction() const {
        const InterfacePtr<INodeIDData> data(Boss(), INodeIDData::kDefaultIID);
        const auto adapter = knobwell::QueryBehaviorsAdapter(Boss());
        if (!data || !adapter) return {};
        const UID action = knobwell::ActionOfNode(*adapter.get(), data->Get()).uid;
        if (action == kInvalidUID) return {};
        return {{adapter->GetEntryEvent(0), action}};
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(BehaviorTreeViewItemDDSource, 0x159CB, false);
