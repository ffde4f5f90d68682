/*
 * Names a view resource by locale, plug-in and ID and has the session's dialog manager make a
 * plain dialog from it; the opening variant always asks for a localized view, then opens and
 * activates it.
 */
#include "CreateDialogFromResource.h"

#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "lintel/Product.h"

namespace knobwell {
namespace {

constexpr std::int32_t kPlainDialog = 1;

}  // namespace

IDialog* CreateDialogFromResource(PluginID plugin, std::uint32_t viewID, bool16 localized) {
    const InterfacePtr<IDialogMgr> dialogs(GetExecutionContextSession(), IDialogMgr::kDefaultIID);
    if (!dialogs) return nullptr;
    const RsrcSpec spec{Product::GetLocale(), plugin, kViewResourceType, viewID, localized};
    return dialogs->CreateNewDialog(spec, kPlainDialog, kTrue, kTrue);
}

void OpenDialogFromResource(PluginID plugin, std::uint32_t viewID) {
    // The dialog comes back counted, and this pointer releases that count on return.
    const InterfacePtr<IDialog> dialog(CreateDialogFromResource(plugin, viewID, kTrue));
    if (!dialog) return;
    dialog->Open(0);
    dialog->Activate(0);
}

}  // namespace knobwell
