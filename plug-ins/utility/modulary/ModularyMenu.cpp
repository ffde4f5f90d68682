// The Help menu's "Configure Plug-ins...": one command sequence around the
// rescan's aftermath and the dialog, kept with a rewritten configuration
// file on OK and rolled back otherwise.
#include "DialogResources.h"
#include "ModularyAccess.h"
#include "SetCommands.h"
#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"
#include "lintel/ErrorUtils.h"
#include "modulary/ConfigDialogIDs.h"
#include "shell/RegisterImplementation.h"
#include "trellis/IActionComponent.h"

namespace modulary {
namespace {

constexpr ErrorCode kCancelled{2};

class ModularyMenu final : public CActionComponent {
public:
    using CActionComponent::CActionComponent;

    // The stand-in's base leaves every action disabled; this one is always
    // offered, as its enabling word (0x2) asks of the host.
    void UpdateActionStates(IActiveContext*, IActionStateList* list, const TSPoint&, IControlView*) override {
        for (std::int32_t n = 0; list && n < list->Length(); ++n)
            if (list->GetNthAction(n) == kConfigurePluginsAction) list->SetNthActionState(n, kActionEnabled);
    }

    void PerformAction(IActiveContext*, std::uint32_t action, const TSPoint&, IControlView*) override {
        if (action == kConfigurePluginsAction) ConfigurePlugins();
    }

private:
    static void ConfigurePlugins() {
        std::int32_t found = 0;
        RescanPlugins(&found);
        KeepGoingAfterRescan();
        ICommandSequence* sequence = CmdUtils::BeginCommandSequence();
        if (!sequence) return;
        sequence->SetName(translatedKey("Configure Plug-ins"));
        const InterfacePtr<IDialog> dialog(CreateModularyDialog(kConfigureDialogView));
        if (!dialog) {
            CmdUtils::EndCommandSequence(sequence);
            return;
        }
        dialog->OpenModal(0);
        dialog->WaitForDialog(0);
        const InterfacePtr<IBoolData> accepted(dialog, kDialogAcceptedIID);
        ErrorCode result = kCancelled;
        if (accepted && accepted->Get()) {
            result = WriteConfigFile();
            if (result == kSuccess) {
                CmdUtils::EndCommandSequence(sequence);
                return;
            }
        }
        TSSetGlobalErrorCode(result);
        CmdUtils::EndCommandSequence(sequence);
    }

    // The rescan's result is not the session's: a failed one refuses nothing after it.
    static void KeepGoingAfterRescan() { TSSetGlobalErrorCode(kSuccess); }
};

}  // namespace
}  // namespace modulary

using modulary::ModularyMenu;
REGISTER_IMPLEMENTATION(ModularyMenu, 0xB106, false);
