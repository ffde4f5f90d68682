#pragma once

#include "canvas_adapters/UI_NodeAdapterBase.h"

namespace zelui::ui {

class UI_Popup;

// The pop-ups' four properties: notification, divider, font size and items.
class UI_PopupAdapterBase : public UI_NodeAdapterBase {
public:
    void GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) override;
    void WriteWithOptions(UI_Node* node, zelcore::proplist::PropList& list, bool includeItemNames) override;
    void Read(UI_Node* node, const zelcore::proplist::PropList& list) override;
    void RefreshText(UI_Node* node) override;
    CountedRef<UI_Node> Create() override;

protected:
    // A picture pop-up takes even an empty item list and shows no text of its own.
    UI_PopupAdapterBase(std::u16string className, UI_NodeAdapterBase* buttonAdapter, int editMode,
                        bool isPicture);

private:
    UI_Popup* popupOf(UI_Node* node) const;

    int editMode_;
    bool isPicture_;
};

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

class UI_PicturePopupAdapterBase : public UI_PopupAdapterBase {
protected:
    UI_PicturePopupAdapterBase(std::u16string className, UI_NodeAdapterBase* buttonAdapter);
};

// "zelui::controls::UI_PicturePopup".
class UI_PicturePopupAdapter : public UI_PicturePopupAdapterBase {
public:
    explicit UI_PicturePopupAdapter(UI_NodeAdapterBase* buttonAdapter);
};

}  // namespace zelui::ui
