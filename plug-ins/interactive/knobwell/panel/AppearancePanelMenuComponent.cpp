// The Buttons panel's fly-out menu: the sample buttons library, Panel Options,
// and how the selected buttons appear in exported PDF as pairs of the visible
// and printable flags.
#include "CreateDialogFromResource.h"
#include "FormFieldUIUtils.h"
#include "lintel/IIntData.h"
#include "lintel/CmdUtils.h"
#include "lintel/CreateObject.h"
#include "lintel/ErrorUtils.h"
#include "lintel/FileUtils.h"
#include "lintel/ILibraryService.h"
#include "lintel/IServiceRegistry.h"
#include "lintel/ISession.h"
#include "panel/ButtonsPanelIDs.h"
#include "panel/PanelOptionsIDs.h"
#include "shell/RegisterImplementation.h"
#include "trellis/IActionComponent.h"
#include "trellis/IDialogMgr.h"
#include "trellis/IPanelDetailController.h"
#include "trellis/IWidgetUtilities.h"

#include <array>

namespace {

using namespace knobwell;

constexpr std::uint32_t kPanelOptionsAction = 0x14615;
constexpr std::uint32_t kSampleButtonsAction = 0x1468B;
constexpr WidgetID kVisibleAttribute = 0x14539, kPrintableAttribute = 0x1453A;

struct Visibility {
    std::uint32_t action;
    bool16 visible;
    bool16 printable;
};
constexpr std::array<Visibility, 4> kVisibilities = {{
    {0x1468C, kTrue, kTrue},
    {0x1468D, kTrue, kFalse},
    {0x1468E, kFalse, kFalse},
    {0x1468F, kFalse, kTrue},
}};

const Visibility* visibilityOf(std::uint32_t action) {
    for (const Visibility& v : kVisibilities)
        if (v.action == action) return &v;
    return nullptr;
}

// The presets folder's name is the same in every language; the file's is not.
BVFile GetSampleButtonsLibraryFile() {
    std::wstring path = FileUtils::GetPresetsFolder().GetPathText().Data();
    path += L"\\button library\\";
    path += Translated("$$$/SampleButtonsLibary").GrabTString();
    BVFile file;
    file.SetTString(path.c_str());
    return file;
}

bool buttonsPanelShown() {
    const InterfacePtr<IPanelUtils> panels(static_cast<IPanelUtils*>(UtilsBoss::QueryUtils(IPanelUtils::kDefaultIID)));
    return panels && panels->IsPanelShown(kButtonsPanelID);
}

bool selectionHasVisibility(const Visibility& v) {
    const auto target = QueryActiveTarget();
    bool16 visible = kFalse, printable = kFalse;
    return target && ReadFlagAttribute(target.get(), kVisibleAttribute, &visible) &&
           ReadFlagAttribute(target.get(), kPrintableAttribute, &printable) && !visible == !v.visible &&
           !printable == !v.printable;
}

// The dialog takes the panel's detail level + 1 and leaves the choice in the
// same integer; a cancelled dialog leaves it as it was, and so the level.
void runPanelOptions() {
    const InterfacePtr<IPanelUtils> panels(static_cast<IPanelUtils*>(UtilsBoss::QueryUtils(IPanelUtils::kDefaultIID)));
    if (!panels) return;
    const InterfacePtr<IPanelDetailController> detail(static_cast<IPanelDetailController*>(
        panels->QueryPanelWidget(kButtonsPanelID, kButtonsPanelWidget, IPanelDetailController::kDefaultIID)));
    if (!detail) return;
    const InterfacePtr<IDialog> dialog(CreateDialogFromResource(PluginID(0x14601), kPanelOptionsView, kTrue));
    const InterfacePtr<IIntData> choice(dialog.get(), kPanelOptionsChoiceIID);
    if (!choice) return;
    choice->Set(detail->GetDetailLevel() + 1);
    dialog->OpenModal(0);
    dialog->WaitForDialog(0);
    detail->ShowDetailLevel(choice->Get() - 1);
}

// The library panel opens the file; a file gone since the menu was shown makes
// the command fail, which must not refuse the user's next change.
void openSampleButtons() {
    const InterfacePtr<IServiceRegistry> registry(GetExecutionContextSession(), UseDefaultIID());
    const InterfacePtr<ITSUnknown> provider(registry ? registry->QueryNthServiceProvider(kLibraryService, 0)
                                                     : nullptr);
    const InterfacePtr<ILibraryService> library(provider, UseDefaultIID());
    const InterfacePtr<ILibraryCommands> commands(library ? library->QueryLibraryCommands() : nullptr);
    const InterfacePtr<ICommand> open(commands ? commands->CreateOpenLibraryCommand(GetSampleButtonsLibraryFile())
                                               : nullptr);
    if (open && CmdUtils::ProcessCommand(open.get()) != kSuccess) TSSetGlobalErrorCode(kSuccess);
}

// Both flags are one change: one undo step, rolled back whole when either fails.
void applyVisibility(const Visibility& v) {
    const auto target = QueryActiveTarget();
    if (!target) return;
    const TSString name(L"$$$/Dialog/CmdName/ChangeFormSettings");
    CmdSequenceScope sequence;
    sequence->SetName(name);
    ApplyFlagAttribute(name, target.get(), kVisibleAttribute, v.visible);
    ApplyFlagAttribute(name, target.get(), kPrintableAttribute, v.printable);
}

class AppearancePanelMenuComponent final : public CActionComponent {
public:
    using CActionComponent::CActionComponent;

    void UpdateActionStates(IActiveContext*, IActionStateList* list, const TSPoint&, IControlView*) override {
        if (!buttonsPanelShown()) return;
        for (std::int32_t n = list->Length() - 1; n >= 0; --n) {
            const std::uint32_t action = list->GetNthAction(n);
            if (action == kPanelOptionsAction) {
                list->SetNthActionState(n, kActionEnabled);
            } else if (action == kSampleButtonsAction) {
                if (GetSampleButtonsLibraryFile().Exists()) list->SetNthActionState(n, kActionEnabled);
            } else if (const Visibility* v = visibilityOf(action); v && SelectionIsButton()) {
                list->SetNthActionState(n, selectionHasVisibility(*v) ? kActionEnabled | kActionChecked
                                                                      : kActionEnabled);
            }
        }
    }

    void PerformAction(IActiveContext*, std::uint32_t action, const TSPoint&, IControlView*) override {
        if (action == kPanelOptionsAction && buttonsPanelShown())
            runPanelOptions();
        else if (action == kSampleButtonsAction)
            openSampleButtons();
        else if (const Visibility* v = visibilityOf(action))
            applyVisibility(*v);
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(AppearancePanelMenuComponent, 0x14625, false);
