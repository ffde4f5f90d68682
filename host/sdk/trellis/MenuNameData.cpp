/*
 * Stores a menu's name with a widget and shows the menu of that name at a point.
 */
#include "MenuNameData.h"

#include "lintel/ITSStream.h"
#include "lintel/InterfacePtr.h"
#include "trellis/ActionManager.h"
#include "trellis/IControlView.h"

namespace trellis {

void MenuNameData::SetMenuName(const TSString& name) {
    name_ = name;
    name_.SetTranslatable(kFalse);
}

void MenuNameData::ReadWrite(ITSStream* stream, ImplementationID) {
    stream->XferString(name_);
    // Reading fills name_ without going through SetMenuName, so the flag is set here as well.
    name_.SetTranslatable(kFalse);
}

std::uint32_t showNamedMenu(ITSUnknown* widget, TSIID menuInterface, const TSPoint& where) {
    const InterfacePtr<IMenuNameData> menu(widget, menuInterface);
    if (!menu) return 0;
    const TSString name = menu->GetMenuName();
    if (name.IsWhiteSpace()) return 0;
    const InterfacePtr<IControlView> view(widget, IControlView::kDefaultIID);
    // The temporary UTF-8 string lives until ShowMenu returns, which keeps the pointer valid.
    return ShowMenu(ToUTF8(name).c_str(), where, view.get());
}

}  // namespace trellis
