#include "DialogManager.h"

#include "Dialog.h"
#include "lintel/InterfacePtr.h"
#include "lintel/ViewResources.h"

namespace trellis {
namespace {

constexpr std::int32_t kPlainDialog = 1;

}  // namespace

// The view is built for the session's locale, the one specifications name.
IDialog* DialogManager::CreateNewDialog(const RsrcSpec& spec, std::int32_t dialogType, bool16 closeOnEnter,
                                        bool16 closeOnEscape) {
    if (spec.type != kViewResourceType || dialogType != kPlainDialog) return nullptr;
    auto* dialog = static_cast<IDialog*>(CreateViewFromResource(spec.plugin, spec.id, IDialog::kDefaultIID));
    if (!dialog) return nullptr;
    static_cast<Dialog*>(dialog)->Configure(spec, closeOnEnter, closeOnEscape);
    return dialog;
}

}  // namespace trellis
