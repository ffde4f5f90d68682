// The Object menu's Interactive entries and the Buttons panel's Actions popup:
// Convert to Button turns the one selected item into a push button (and
// becomes Convert to Object while a button is selected), Set Tab Order opens
// its dialog, and the popup's entries, offered only while the selected
// button's actions may be edited, each add an action of their kind.
#include "AddActionOfKind.h"
#include "FormFieldUIUtils.h"
#include "SetTabOrder.h"
#include "lintel/CAlert.h"
#include "lintel/CreateObject.h"
#include "lintel/ids.h"
#include "panel/ButtonsPanelIDs.h"
#include "shell/RegisterImplementation.h"
#include "trellis/ActionManager.h"
#include "trellis/IActionComponent.h"
#include "trellis/IWidgetUtilities.h"

#include <iterator>

namespace {

using namespace knobwell;

constexpr std::uint32_t kConvertToButtonAction = 0x14602;
constexpr std::uint32_t kSetTabOrderAction = 0x1460D;
constexpr std::uint32_t kFirstActionsPopupEntry = 0x14678;
constexpr std::uint32_t kLastActionsPopupEntry = 0x14687;
constexpr std::int16_t kCancelAnswer = 2;

bool isActionsPopupEntry(std::uint32_t action) {
    return action >= kFirstActionsPopupEntry && action <= kLastActionsPopupEntry;
}

// The action kind each Actions-popup entry adds, by action ID from the first.
constexpr std::uint32_t kActionKinds[] = {
    0x1560C,  // Close
    0x1560D,  // Exit
    0x15601,  // Go To First Page
    0x15617,  // Go To Anchor
    0x15602,  // Go To Last Page
    0x15603,  // Go To Next Page
    0x15619,  // Go To Next View
    0x15604,  // Go To Previous Page
    0x15618,  // Go To Previous View
    0x15605,  // Go To URL
    0x15606,  // Movie
    0x1560B,  // Open File
    0x15607,  // Show/Hide Buttons
    0x1561B,  // Sound
    0x1561A,  // View Zoom
    0x1561C,  // Go To Page
};
static_assert(std::size(kActionKinds) == kLastActionsPopupEntry - kFirstActionsPopupEntry + 1);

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
    void UpdateActionStates(IActiveContext* context, IActionStateList* list, const TSPoint&,
                            IControlView*) override {
        for (std::int32_t n = list->Length() - 1; n >= 0; --n) {
            const std::uint32_t action = list->GetNthAction(n);
            if (action == kConvertToButtonAction)
                updateConvert(list, n);
            else if (action == kSetTabOrderAction && CanSetTabOrder(context))
                list->SetNthActionState(n, kActionEnabled);
            else if (isActionsPopupEntry(action) && SelectionIsButton() && ActionsMayBeEdited())
                list->SetNthActionState(n, kActionEnabled);
        }
    }

    void PerformAction(IActiveContext*, std::uint32_t action, const TSPoint&, IControlView* widget) override {
        if (action == kConvertToButtonAction)
            convert();
        else if (action == kSetTabOrderAction)
            OpenTabOrderDialog();
        else if (isActionsPopupEntry(action))
            AddActionOfKind(widget, ClassID(kActionKinds[action - kFirstActionsPopupEntry]));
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
            ShowButtonsPanel();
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
