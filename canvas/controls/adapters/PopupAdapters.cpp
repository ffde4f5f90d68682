#include "canvas_adapters/PopupAdapters.h"

#include "canvas_adapters/AdapterValues.h"
#include "canvas_controls/UI_PicturePopup.h"
#include "canvas_controls/UI_Popup.h"
#include "canvas_core/proplist/PropList.h"

namespace zelui::ui {

using zelcore::proplist::PropList;

namespace {

using Held = CountedRef<UI_Node>;

constexpr int kMenuOnly = 0;
constexpr int kEditableWithCompletion = 2;

}  // namespace

UI_PopupAdapterBase::UI_PopupAdapterBase(std::u16string className, UI_NodeAdapterBase* buttonAdapter,
                                         int editMode, bool isPicture)
    : UI_NodeAdapterBase(std::move(className), buttonAdapter, false),
      editMode_(editMode),
      isPicture_(isPicture) {}

UI_Popup* UI_PopupAdapterBase::popupOf(UI_Node* node) const {
    if (isPicture_) return dynamic_cast<UI_PicturePopup*>(node);
    return dynamic_cast<UI_Popup*>(node);
}

void UI_PopupAdapterBase::GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) {
    Held held(node);
    AppendPropertyNames(names, {"alwaysNotify", "drawDivider", "fontSize", "popupItems"});
}

void UI_PopupAdapterBase::WriteWithOptions(UI_Node* node, PropList& list, bool) {
    Held held(node);
    UI_Popup* popup = popupOf(node);
    if (!popup) return;
    list.SetValue("alwaysNotify", popup->alwaysNotify);
    list.SetValue("drawDivider", popup->GetDrawDivider());
    list.SetValue("fontSize", popup->GetFontSize());
    std::list<std::wstring> items;
    for (const std::u16string& item : popup->GetItems()) items.emplace_back(item.begin(), item.end());
    list.SetValue("popupItems", items);
}

void UI_PopupAdapterBase::Read(UI_Node* node, const PropList& list) {
    Held held(node);
    UI_Popup* popup = popupOf(node);
    if (!popup) return;
    bool alwaysNotify = false;
    bool drawDivider = false;
    float fontSize = 11;
    std::list<std::wstring> stored;
    list.GetValue("alwaysNotify", alwaysNotify);
    list.GetValue("drawDivider", drawDivider);
    list.GetValue("fontSize", fontSize);
    list.GetValue("popupItems", stored);
    popup->alwaysNotify = alwaysNotify;
    popup->SetDrawDivider(drawDivider);
    popup->SetFontSize(fontSize);
    std::vector<std::u16string> items;
    items.reserve(stored.size());
    for (const std::wstring& item : stored) items.emplace_back(item.begin(), item.end());
    if (isPicture_ || !items.empty()) popup->SetItems(items);
}

void UI_PopupAdapterBase::RefreshText(UI_Node* node) {
    Held held(node);
    UI_Popup* popup = popupOf(node);
    if (!popup) return;
    std::vector<std::u16string> items = popup->GetItems();
    bool changed = false;
    for (std::u16string& item : items) changed = LocalizeText(item) || changed;
    if (changed) popup->SetItems(items);
    if (isPicture_) return;
    std::u16string text = popup->GetText();
    if (LocalizeText(text)) popup->SetText(text);
}

CountedRef<UI_Node> UI_PopupAdapterBase::Create() {
    if (isPicture_) return CountedRef<UI_Node>(new UI_PicturePopup());
    return CountedRef<UI_Node>(new UI_Popup(editMode_));
}

UI_PopupAdapter::UI_PopupAdapter(UI_NodeAdapterBase* buttonAdapter)
    : UI_PopupAdapterBase(u"zelui::controls::UI_Popup", buttonAdapter, kMenuOnly, false) {}

UI_PopupEditAdapter::UI_PopupEditAdapter(UI_NodeAdapterBase* buttonAdapter)
    : UI_PopupAdapterBase(u"zelui::controls::UI_Popup_Combo", buttonAdapter, kEditableWithCompletion, false) {
}

UI_PicturePopupAdapterBase::UI_PicturePopupAdapterBase(std::u16string className,
                                                       UI_NodeAdapterBase* buttonAdapter)
    : UI_PopupAdapterBase(std::move(className), buttonAdapter, kMenuOnly, true) {}

UI_PicturePopupAdapter::UI_PicturePopupAdapter(UI_NodeAdapterBase* buttonAdapter)
    : UI_PicturePopupAdapterBase(u"zelui::controls::UI_PicturePopup", buttonAdapter) {}

}  // namespace zelui::ui
