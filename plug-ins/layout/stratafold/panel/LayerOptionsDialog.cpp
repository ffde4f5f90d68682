/*
 * Opens the one dialog view that serves new, duplicate and ordinary layer options.
 * openLayerOptionsDialog creates it from the resource for the current locale, stores the mode and
 * position on the dialog's boss, sets the title and then runs it modally. It returns nothing, so a
 * caller can't tell that no dialog was opened.
 */
#include "panel/LayerOptionsDialog.h"

#include "dialog/LayerOptionsIDs.h"
#include "ids.h"
#include "lintel/IIntData.h"
#include "lintel/ISession.h"
#include "lintel/InterfacePtr.h"
#include "lintel/Product.h"
#include "trellis/IControlData.h"
#include "trellis/IDialogMgr.h"

namespace stratafold {
namespace {

constexpr std::uint32_t kViewResourceType = 501;

void setInt(ITSUnknown* dialog, std::uint32_t iid, std::int32_t value) {
    // A dialog without this integer data is left as it is.
    if (const InterfacePtr<IIntData> data(dialog, TSIID{iid}); data) data->Set(value);
}

const char* titleKey(LayerDialogMode mode) {
    switch (mode) {
    case LayerDialogMode::New:
        return "New Layer";
    case LayerDialogMode::Duplicate:
        return "Duplicate Layer";
    default:
        return "Layer Options";
    }
}

}  // namespace

bool companionProduct() {
    // The top byte of the locale holds the feature set: 0x02000001 >> 24 gives 0x02, so the answer
    // is true, while 0x01000001 gives 0x01 and false.
    const std::uint32_t featureSet = Product::GetLocale() >> 24;
    return featureSet == 0x02 || featureSet == 0xFF;
}

// The companion product offers no Layer Options: its rows open nothing on a
// double click or a proxy-cell press.
void openLayerOptionsDialog(LayerDialogMode mode, std::int32_t position) {
    if (companionProduct()) return;
    const InterfacePtr<IDialogMgr> manager(GetExecutionContextSession(), IDialogMgr::kDefaultIID);
    if (!manager) return;
    const RsrcSpec spec{Product::GetLocale(), PluginID(kStratafoldPluginID), kViewResourceType, kLayerOptionsView,
                        kTrue};
    const InterfacePtr<IDialog> dialog(manager->CreateNewDialog(spec, 1, kTrue, kTrue));
    if (!dialog) return;
    // Mode, position and title are set before OpenModal, so they are already in place when the
    // dialog opens.
    setInt(dialog.get(), kDialogModeIID, static_cast<std::int32_t>(mode));
    setInt(dialog.get(), kDialogPositionIID, position);
    if (const InterfacePtr<ITextControlData> title(dialog.get(), ITextControlData::kDefaultIID); title)
        title->SetString(Translated(titleKey(mode)), kTrue, kFalse);
    dialog->OpenModal(0);
    dialog->WaitForDialog(0);
}

}  // namespace stratafold
