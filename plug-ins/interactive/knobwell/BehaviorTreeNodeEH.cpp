// A row of the actions list: a press selects its node, and a drag from it
// runs to its end first; then the move a drop recorded on the list runs.
#include "FormFieldUIUtils.h"
#include "PendingMove.h"
#include "lintel/CreateObject.h"
#include "lintel/InterfacePtr.h"
#include "shell/RegisterImplementation.h"
#include "trellis/IWidgetUtilities.h"
#include "trellis/TreeNodeEventHandler.h"

namespace {

constexpr WidgetID kActionsList = 0x15905;

class BehaviorTreeNodeEH final : public TreeNodeEventHandler {
public:
    using TreeNodeEventHandler::TreeNodeEventHandler;

protected:
    bool16 LButtonDn(const WidgetEvent& event) override {
        if (!TreeNodeEventHandler::LButtonDn(event)) return kTrue;
        const InterfacePtr<IWidgetUtils> widgets(
            static_cast<IWidgetUtils*>(UtilsBoss::QueryUtils(IWidgetUtils::kDefaultIID)));
        const InterfacePtr<IMoveBehaviorData> move(
            widgets ? static_cast<IMoveBehaviorData*>(
                          widgets->QueryRelatedWidget(Boss(), kActionsList, IMoveBehaviorData::kDefaultIID))
                    : nullptr);
        if (move) knobwell::RunPendingMove(*move.get(), knobwell::QueryBehaviorSuite().get());
        return kTrue;
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(BehaviorTreeNodeEH, 0x15919, false);
