// The Object menu's Interactive entries and the Buttons panel's Actions popup:
// Convert to Button turns the one selected item into a push button (and
// becomes Convert to Object while a button is selected), and the popup's
// entries are offered only while the selected button's actions may be edited.
#include "FormFieldUIUtils.h"
#include "lintel/CAlert.h"
#include "lintel/CreateObject.h"
#include "lintel/ids.h"
#include "panel/ButtonsPanelIDs.h"
#include "shell/RegisterImplementation.h"
#include "trellis/ActionManager.h"
#include "trellis/IActionComponent.h"
#include "trellis/IWidgetUtilities.h"

namespace {

using namespace knobwell;

constexpr std::uint32_t kConvertToButtonAction = 0x14602;
constexpr std::uint32_t kFirstActionsPopupEntry = 0x14678;
constexpr std::uint32_t kLastActionsPopupEntry = 0x14687;
constexpr std::int16_t kCancelAnswer = 2;

bool isActionsPopupEntry(std::uint32_t action) {
    return action >= kFirstActionsPopupEntry && action <= kLastActionsPopupEntry;
}

void showButtonsPanel() {
    const InterfacePtr<IPanelUtils> panels(static_cast<IPanelUtils*>(UtilsBoss::QueryUtils(IPanelUtils::kDefaultIID)));
    if (panels) panels->ShowPanel(kButtonsPanelID);
}

// Content of the button's other states goes with the conversion: the user is
// asked first, unless Alt is held.
bool userAcceptsLosingStates() {
    if (IsOptionAltKeyPressed()) return true;
    return CAlert::ModalAlert(TSString(L"$$$/Dialog/FormFieldUI/DestroyAlert"), TSString(L"OK"),
                              TSString(L"Cancel"), TSString(), 1, kCancelAnswer) != kCancelAnswer;
}

class FormFieldUIComponent final : public CActionComponent {
public:
    using CActionComponent::CActionComponent;

    // Actions left alone keep the state the host gave them.
    void UpdateActionStates(IActiveContext*, IActionStateList* list, const TSPoint&, IControlView*) override {
        for (std::int32_t n = list->Length() - 1; n >= 0; --n) {
            const std::uint32_t action = list->GetNthAction(n);
            if (action == kConvertToButtonAction)
                updateConvert(list, n);
            else if (isActionsPopupEntry(action) && SelectionIsButton() && ActionsMayBeEdited())
                list->SetNthActionState(n, kActionEnabled);
        }
    }

    void PerformAction(IActiveContext*, std::uint32_t action, const TSPoint&, IControlView*) override {
        if (action == kConvertToButtonAction) convert();
    }

private:
    static void updateConvert(IActionStateList* list, std::int32_t n) {
        const auto fields = QueryFormFieldSuite();
        if (!fields) return;
        bool16 otherStatesHaveContent = kFalse;
        if (fields->CanConvertToField(kButtonFieldKind)) {
            list->SetNthActionName(n, TSString(L"$$$/Menu/CreateButton"));
            list->SetNthActionState(n, kActionEnabled);
        } else if (fields->CanConvertToObject(&otherStatesHaveContent)) {
            list->SetNthActionName(n, TSString(L"$$$/Menu/DestroyButton"));
            list->SetNthActionState(n, kActionEnabled);
        } else {
            list->SetNthActionName(n, TSString(L"$$$/Menu/CreateButton"));
        }
    }

    static void convert() {
        const auto fields = QueryFormFieldSuite();
        if (!fields) return;
        if (fields->CanConvertToField(kButtonFieldKind)) {
            fields->ConvertToField(kButtonFieldKind);
            showButtonsPanel();
            return;
        }
        bool16 otherStatesHaveContent = kFalse;
        if (!fields->CanConvertToObject(&otherStatesHaveContent)) return;
        if (otherStatesHaveContent && !userAcceptsLosingStates()) return;
        fields->ConvertToObject();
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(FormFieldUIComponent, 0x14601, false);
