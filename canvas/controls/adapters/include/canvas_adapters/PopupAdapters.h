#pragma once

#include "canvas_adapters/WidgetAdapter.h"
#include "canvas_controls/UI_PicturePopup.h"
#include "canvas_controls/UI_Popup.h"

#include <type_traits>

namespace zelui::ui {

// The pop-ups' four properties: notification, divider, font size and items. A
// picture pop-up takes even an empty item list and shows no text of its own.
template <typename Popup>
class PopupAdapterT : public WidgetAdapter<Popup> {
public:
    void RefreshText(UI_Node* node) override;

protected:
    PopupAdapterT(std::u16string className, UI_NodeAdapterBase* buttonAdapter,
                  typename WidgetAdapter<Popup>::Factory factory);
    void WriteWidget(Popup& popup, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void ReadWidget(Popup& popup, const zelcore::proplist::PropList& list) override;

private:
    static constexpr bool kIsPicture = std::is_same_v<Popup, UI_PicturePopup>;
};

using UI_PopupAdapterBase = PopupAdapterT<UI_Popup>;
using UI_PicturePopupAdapterBase = PopupAdapterT<UI_PicturePopup>;

// "zelui::controls::UI_Popup": a pop-up menu that cannot be typed into.
class UI_PopupAdapter : public UI_PopupAdapterBase {
public:
    explicit UI_PopupAdapter(UI_NodeAdapterBase* buttonAdapter);
};

// "zelui::controls::UI_Popup_Combo": a pop-up whose text is typed with completion.
class UI_PopupEditAdapter : public UI_PopupAdapterBase {
public:
    explicit UI_PopupEditAdapter(UI_NodeAdapterBase* buttonAdapter);
};

// "zelui::controls::UI_PicturePopup".
class UI_PicturePopupAdapter : public UI_PicturePopupAdapterBase {
public:
    explicit UI_PicturePopupAdapter(UI_NodeAdapterBase* buttonAdapter);
};

}  // namespace zelui::ui
