// The eye of a state row: a click turns an optional state of the selected
// button on or off, makes a state that is not there yet and shows it, and on
// the Normal row of a plain item makes the item a button.
#include "FormFieldUIUtils.h"
#include "lintel/CreateObject.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CObserver.h"
#include "trellis/IControlData.h"
#include "trellis/IWidgetParent.h"

namespace {

using namespace knobwell;

constexpr std::int32_t kNormalState = 0;
constexpr std::int32_t kNoState = -1;

class AppearancePanelEyeballObserver final : public CObserver {
public:
    using CObserver::CObserver;

    void AutoAttach() override { AttachToWidget(kInvalidWidgetID, ITriStateControlData::kDefaultIID); }
    void AutoDetach() override { DetachFromWidget(kInvalidWidgetID, ITriStateControlData::kDefaultIID); }

    void Update(MessageID change, ISubject*, TSIID, void*) override {
        if (change != kTurnedOnMessage && change != kTurnedOffMessage) return;
        const InterfacePtr<ITriStateControlData> eye(Boss(), ITriStateControlData::kDefaultIID);
        const InterfacePtr<ILayoutUtils> layout(
            static_cast<ILayoutUtils*>(UtilsBoss::QueryUtils(ILayoutUtils::kDefaultIID)));
        if (!eye || !layout) return;
        const InterfacePtr<ITSUnknown> frontView(layout->QueryFrontView());
        const InterfacePtr<ITSUnknown> frontDocument(layout->QueryFrontDocument());
        if (!frontView || !frontDocument) return;
        const std::int32_t state = rowState();
        const auto button = QueryButtonSuite();
        if (!button || state == kNoState) return;
        if (state == kNormalState) {
            const auto fields = QueryFormFieldSuite();
            if (fields && fields->CanConvertToField(kButtonFieldKind))
                fields->ConvertToField(kButtonFieldKind);
            return;
        }
        bool16 enabled = kFalse;
        if (button->GetStateEnabled(state, &enabled)) {
            const bool16 inverted = enabled ? kFalse : kTrue;
            button->SetStateEnabled(state, state, &inverted);
            return;
        }
        if (!button->CanAddState(state)) return;
        if (button->AddState(state) == kSuccess) button->SetActiveState(state);
    }

private:
    // The state of the row above the eye that carries one.
    std::int32_t rowState() const {
        const InterfacePtr<IWidgetParent> parent(Boss(), IWidgetParent::kDefaultIID);
        if (!parent) return kNoState;
        const InterfacePtr<IStateData> row(
            static_cast<IStateData*>(parent->QueryParentFor(IStateData::kDefaultIID)));
        return row ? row->GetState() : kNoState;
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(AppearancePanelEyeballObserver, 0x14627, false);
