// The set-name dialog and its controller: the text box starts with the name
// given and is refused while it is blank, names a set already there or holds
// characters the plug-in's files cannot keep.
#include "SetNameDialog.h"

#include "DialogResources.h"
#include "ModularyAccess.h"
#include "Prompts.h"
#include "lintel/CommandData.h"
#include "modulary/ConfigDialogIDs.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CDialogController.h"
#include "trellis/IControlData.h"

#include <windows.h>

namespace modulary {
namespace {

// The configuration and export files hold names in the system code page: a
// name that does not survive the round trip would come back as another set.
bool KeptByCodePage(const TSString& text) {
    return fromCodePage(toCodePage(text)).Compare(text) == 0;
}

class ConfigNameDlgController final : public CDialogController {
public:
    using CDialogController::CDialogController;

    // The title widget shows the dialog's title, what the name is for: a new,
    // a duplicated or a renamed set.
    void InitializeDialogFields(ITSUnknown*) override {
        const InterfacePtr<ITextControlData> title(Boss(), ITextControlData::kDefaultIID);
        if (title) SetTextControlData(kSetNameTitle, title->GetString());
        const InterfacePtr<IStringData> name(Boss(), kSetNameIID);
        SetTextControlData(kSetNameBox, userText(name ? name->Get() : TSString()));
    }

    WidgetID ValidateDialogFields(ITSUnknown*) override {
        TSString text = userText(GetTextControlData(kSetNameBox));
        if (text.IsEmpty()) text = userText(TSString(L" "));
        const char* refusal = SetNameRefusal(text);
        if (!refusal) return kInvalidWidgetID;
        ShowError(MessageWith(refusal, text));
        return kSetNameBox;
    }

    void ApplyDialogFields(ITSUnknown*, WidgetID) override {
        const InterfacePtr<IStringData> name(Boss(), kSetNameIID);
        if (name) name->Set(userText(GetTextControlData(kSetNameBox)));
        setAccepted(kTrue);
    }

    void UserCancelled() override { setAccepted(kFalse); }

private:
    void setAccepted(bool16 accepted) {
        const InterfacePtr<IBoolData> flag(Boss(), kDialogAcceptedIID);
        if (flag) flag->Set(accepted);
    }
};

}  // namespace

const char* SetNameRefusal(const TSString& text) {
    TSString name = userText(text);
    name.StripWhiteSpace();
    if (name.IsEmpty() || !KeptByCodePage(name)) return "Modulary-Invalid config name";
    // The name is kept stripped, so a set named so is the one it would clash with.
    const auto list = QuerySetList();
    const InterfacePtr<IPluginConfig> existing(list ? list->FindByName(name) : nullptr);
    return existing ? "Modulary-config name exists" : nullptr;
}

bool AskSetName(const TSString& title, TSString* name) {
    const InterfacePtr<IDialog> dialog(CreateModularyDialog(kSetNameDialogView));
    if (!dialog || !name) return false;
    SetDialogTitle(dialog.get(), title);
    const InterfacePtr<IStringData> text(dialog, kSetNameIID);
    const InterfacePtr<IBoolData> accepted(dialog, kDialogAcceptedIID);
    if (!text || !accepted) return false;
    text->Set(userText(*name));
    accepted->Set(kFalse);
    dialog->OpenModal(0);
    dialog->WaitForDialog(0);
    if (!accepted->Get()) return false;
    *name = userText(text->Get());
    name->StripWhiteSpace();
    return true;
}

}  // namespace modulary

using modulary::ConfigNameDlgController;
REGISTER_IMPLEMENTATION(ConfigNameDlgController, 0xB114, false);
