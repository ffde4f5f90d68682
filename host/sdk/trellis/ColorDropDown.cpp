/*
 * Fills the drop-down with the host's layer colours in host order, so an entry's index is also the
 * host's colour index, and turns the chosen entry back into a colour object of the document.
 * SetColor must come first, since it remembers the document, the shown colour and its entry, which
 * GetColor relies on.
 */
#include "ColorDropDown.h"

#include "lintel/CreateObject.h"
#include "lintel/IUIColorUtils.h"
#include "lintel/InterfacePtr.h"
#include "trellis/IListControllers.h"
#include "trellis/ListControlDataOf.h"

#include <vector>

namespace trellis {
namespace {

InterfacePtr<IUIColorUtils> colorUtils() {
    return InterfacePtr<IUIColorUtils>(static_cast<IUIColorUtils*>(UtilsBoss::QueryUtils(kUIColorUtilsIID)));
}

// The host colour holding the colour's value; -1 for none of them.
std::int32_t hostColorOf(const IUIColorUtils& utils, const UIDRef& color) {
    double components[3] = {};
    if (utils.GetComponents(color, components, 3) != 3) return -1;
    // Packs red, green and blue into one number with rounding: 255, 79, 79 becomes 0xFF4F4F, the
    // host's Red.
    std::uint32_t rgb = 0;
    for (const double component : components)
        rgb = rgb << 8 | static_cast<std::uint32_t>(component * 255.0 + 0.5);
    for (std::int32_t index = 0; index < utils.CountLayerColors(); ++index)
        if (utils.GetLayerColor(index) == rgb) return index;
    return -1;
}

}  // namespace

void ColorDropDownData::SetColor(const UIDRef& color, bool16 notify) {
    const InterfacePtr<IUIColorUtils> utils = colorUtils();
    const InterfacePtr<IListControlData> list(Boss(), IListControlData::kDefaultIID);
    auto* entries = dynamic_cast<IListControlDataOf<TSString>*>(list.get());
    const InterfacePtr<IDropDownListController> chooser(Boss(), IDropDownListController::kDefaultIID);
    if (!utils || !entries || !chooser) return;
    document_ = color.database;
    // Drops the choice quietly before the entries go, so it does not point into an emptied list.
    chooser->Select(-1, kFalse, kFalse);
    entries->Clear(kFalse);
    for (std::int32_t index = 0; index < utils->CountLayerColors(); ++index)
        entries->Add(utils->GetLayerColorName(index), IListControlData::kEnd, kFalse);
    // Asking for no components still returns their number, so zero marks an object that is not a
    // colour.
    const bool known = color.database && color.uid != kInvalidUID && utils->GetComponents(color, nullptr, 0) > 0;
    shown_ = known ? color.uid : kInvalidUID;
    shownEntry_ = known ? hostColorOf(*utils.get(), color) : -1;
    if (known && shownEntry_ < 0) {
        // The length before adding is the new entry's index: 10 after ten host colours.
        shownEntry_ = entries->Length();
        entries->Add(utils->GetColorName(color), IListControlData::kEnd, kFalse);
    }
    chooser->Select(shownEntry_, kTrue, notify);
}

UIDRef ColorDropDownData::GetColor() const {
    const InterfacePtr<IDropDownListController> chooser(Boss(), IDropDownListController::kDefaultIID);
    const std::int32_t chosen = chooser ? chooser->GetSelected() : -1;
    if (chosen < 0 || !document_) return {};
    // Returns the very object that was shown, even when its value equals a host colour.
    if (chosen == shownEntry_) return {document_, shown_};
    const InterfacePtr<IUIColorUtils> utils = colorUtils();
    const UID made = utils ? utils->GetLayerColorUID(document_, chosen) : kInvalidUID;
    return made == kInvalidUID ? UIDRef{} : UIDRef{document_, made};
}

}  // namespace trellis
