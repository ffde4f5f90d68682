/*
 * Makes dialogs from this plug-in's view resources through the session's dialog manager, and puts
 * a title key on a dialog already made.
 */
#include "DialogResources.h"

#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "lintel/Product.h"
#include "modulary/ModularyIDs.h"
#include "trellis/IControlData.h"

namespace modulary {
namespace {

constexpr std::int32_t kPlainDialog = 1;

}  // namespace

IDialog* CreateModularyDialog(std::uint32_t localeIndexOfViews) {
    const InterfacePtr<IDialogMgr> dialogs(GetExecutionContextSession(), IDialogMgr::kDefaultIID);
    if (!dialogs) return nullptr;
    // The locale is read anew for each dialog, and the index then picks the view among the
    // plug-in's resources for it.
    const RsrcSpec spec{Product::GetLocale(), kModularyPlugin, kViewResourceType, localeIndexOfViews, kTrue};
    return dialogs->CreateNewDialog(spec, kPlainDialog, kTrue, kTrue);
}

void SetDialogTitle(IDialog* dialog, const TSString& titleKey) {
    const InterfacePtr<ITextControlData> title(dialog, ITextControlData::kDefaultIID);
    if (title) title->SetString(titleKey, kFalse, kFalse);
}

}  // namespace modulary
