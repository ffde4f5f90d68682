// The Configure Plug-ins dialog's controller: OK tells the user when the
// changes need a restart and marks the dialog accepted; Cancel marks it not.
#include "ConfigDialogActions.h"
#include "ModularyAccess.h"
#include "Prompts.h"
#include "lintel/CommandData.h"
#include "modulary/ConfigDialogIDs.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CDialogController.h"
#include "trellis/IDialogMgr.h"

namespace modulary {
namespace {

class TSConfigDlgController final : public CDialogController {
public:
    using CDialogController::CDialogController;

    void InitializeDialogFields(ITSUnknown*) override {
        setFlag(kChangesMadeIID, kFalse);
        setFlag(kDialogAcceptedIID, kFalse);
    }

    // OK with Alt held has saved the plug-in list (the observer heard the
    // press first); the dialog stays open then.
    WidgetID ValidateDialogFields(ITSUnknown*) override {
        return IsAltHeldForPluginList() ? kOKButtonWidgetID : kInvalidWidgetID;
    }

    void ApplyDialogFields(ITSUnknown*, WidgetID) override {
        const InterfacePtr<IBoolData> changes(Boss(), kChangesMadeIID);
        if (changes && changes->Get()) ShowInformation(translatedKey("Modulary-Effect on restart"));
        setFlag(kDialogAcceptedIID, kTrue);
    }

    void UserCancelled() override { setFlag(kDialogAcceptedIID, kFalse); }

private:
    void setFlag(TSIID flag, bool16 value) {
        const InterfacePtr<IBoolData> data(Boss(), flag);
        if (data) data->Set(value);
    }
};

// Whether the dialog changed the sets; true until the dialog starts.
class ChangesMadeBoolData final : public CTSUnknown<IBoolData> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 Get() const override { return value_; }
    void Set(bool16 value) override { value_ = value ? kTrue : kFalse; }

private:
    bool16 value_ = kTrue;
};

}  // namespace
}  // namespace modulary

using modulary::ChangesMadeBoolData;
using modulary::TSConfigDlgController;
REGISTER_IMPLEMENTATION(TSConfigDlgController, 0xB107, false);
REGISTER_IMPLEMENTATION(ChangesMadeBoolData, 0xB116, false);
