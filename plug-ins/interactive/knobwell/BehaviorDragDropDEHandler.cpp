// The handler of dragged actions on a drag's data object.
#include "BehaviorDragDrop.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CDataExchangeHandlerFor.h"

namespace {

class BehaviorDragDropDEHandler final : public CDataExchangeHandlerFor {
public:
    using CDataExchangeHandlerFor::CDataExchangeHandlerFor;

    void Clear() override {
        if (const InterfacePtr<IBehaviorDragDropData> data(Boss(), IBehaviorDragDropData::kDefaultIID); data)
            data->Clear();
    }
    bool16 IsEmpty() const override {
        const InterfacePtr<IBehaviorDragDropData> data(Boss(), IBehaviorDragDropData::kDefaultIID);
        return data ? data->IsEmpty() : kTrue;
    }
    DragDrop::Flavor GetFlavor() const override { return knobwell::kBehaviorDragFlavor; }
    // The source database means nothing outside this process: dragged actions
    // never leave it as outside data.
    ErrorCode Externalize(ITSUnknown*, DragDrop::Flavor, ITSStream*) override { return kFailure; }
};

}  // namespace

REGISTER_IMPLEMENTATION(BehaviorDragDropDEHandler, 0x159CC, false);
