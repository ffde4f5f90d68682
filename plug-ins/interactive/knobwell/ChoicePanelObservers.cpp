// The panels whose one setting is a choice of a fixed list: the page steps'
// zoom and View Zoom's view setting. Loading selects what the action stores
// (nothing when it stores a number the list lacks); applying writes the
// chosen number only when it differs.
#include "BehaviorsTreeViewAdapter.h"
#include "CBehaviorPanelObserver.h"
#include "FormFieldUIUtils.h"
#include "NumberedChoices.h"
#include "shell/RegisterImplementation.h"
#include "trellis/IListControllers.h"

namespace {

using knobwell::NumberedChoice;

template <WidgetID List, const auto& Table, std::int32_t (IBehaviorData::*Get)() const,
          void (IBehaviorData::*Set)(std::int32_t)>
class ChoicePanelObserver final : public CBehaviorKindPanelObserver {
public:
    using CBehaviorKindPanelObserver::CBehaviorKindPanelObserver;

protected:
    InputWidgets GetInputWidgets() const override { return {{List, kDropDownProtocol}}; }
    void LoadFromBehavior(IBehaviorData* action) override {
        if (!action) {
            const auto selected = knobwell::QueryActionData(knobwell::GetCurrentAction(Boss()));
            if (selected) LoadFromBehavior(selected.get());
            return;
        }
        knobwell::FillNumberedChoices(Boss(), List, Table);
        knobwell::SelectNumberedChoice(Boss(), List, (action->*Get)());
    }
    bool16 ApplyToBehavior(IBehaviorData* action) override {
        std::int32_t chosen = 0;
        if (!action || !knobwell::SelectedNumberedChoice(Boss(), List, chosen) || chosen == (action->*Get)())
            return kFalse;
        (action->*Set)(chosen);
        return kTrue;
    }
};

// The four page steps share one panel class; the view panels, which hold no
// zoom list, get no observer.
using GoToFirstPagePanelObserver =
    ChoicePanelObserver<0x15923, knobwell::kZoomChoices, &IBehaviorData::GetZoom, &IBehaviorData::SetZoom>;
using ViewZoomPanelObserver = ChoicePanelObserver<0x159F2, knobwell::kViewZoomChoices,
                                                  &IBehaviorData::GetViewSetting, &IBehaviorData::SetViewSetting>;

}  // namespace

REGISTER_IMPLEMENTATION(GoToFirstPagePanelObserver, 0x159ED, false);
REGISTER_IMPLEMENTATION(ViewZoomPanelObserver, 0x159F2, false);
