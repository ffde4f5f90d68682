// The export save dialog: the host's save dialog with the "Export All Sets"
// box of the plug-in's template for the session's locale, the box showing
// and keeping the dialog's boolean data.
#include "ModularyAccess.h"
#include "lintel/CommandData.h"
#include "lintel/LocaleChoice.h"
#include "lintel/WSaveFileDialogBase.h"
#include "modulary/ConfigDialogIDs.h"
#include "modulary/ModularyIDs.h"
#include "shell/RegisterImplementation.h"

namespace modulary {
namespace {

// The locale index (type 503) of the templates; 1501 is the default.
constexpr std::uint32_t kExportTemplateIndex = 1500;
constexpr std::uint32_t kDefaultExportTemplate = 1501;
constexpr int kExportAllBox = 1;
// Overwrite prompt, hide read-only, template enabled, no read-only return.
constexpr std::uint32_t kExportDialogOptions =
    OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_ENABLETEMPLATE | OFN_NOREADONLYRETURN;
static_assert(kExportDialogOptions == 0x8046);

HMODULE ownModule() {
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ownModule), &module);
    return module;
}

class WExportConfigFileDlg final : public WSaveFileDialogBase {
public:
    explicit WExportConfigFileDlg(ITSUnknown* boss) : WSaveFileDialogBase(boss) {
        SetOptions(kExportDialogOptions);
        const std::uint32_t chosen = ChooseLocalizedResource(kModularyPlugin, kExportTemplateIndex);
        SetTemplate(ownModule(), chosen != 0 ? chosen : kDefaultExportTemplate);
    }

protected:
    void TemplateInitialized(HWND child) override {
        SetDlgItemTextW(child, kExportAllBox, translatedKey("Export All Sets").GrabTString());
        showExportAll(child);
    }
    void TemplateRefreshed(HWND child) override { showExportAll(child); }
    void TemplateCommand(HWND child, std::int32_t control, std::int32_t) override {
        if (control != kExportAllBox) return;
        const InterfacePtr<IBoolData> all(Boss(), kExportAllSetsIID);
        if (all) all->Set(IsDlgButtonChecked(child, kExportAllBox) == BST_CHECKED ? kTrue : kFalse);
    }

private:
    void showExportAll(HWND child) const {
        const InterfacePtr<IBoolData> all(Boss(), kExportAllSetsIID);
        CheckDlgButton(child, kExportAllBox, all && all->Get() ? BST_CHECKED : BST_UNCHECKED);
    }
};

}  // namespace
}  // namespace modulary

using modulary::WExportConfigFileDlg;
REGISTER_IMPLEMENTATION(WExportConfigFileDlg, 0xB132, false);
