/*
 * Saves, restores and localizes text and picture popups through one template that takes the popup
 * class as its parameter. The constructors at the end bind it to three class names; the plain and
 * combo adapters both make a UI_Popup and differ in the name and in the argument given to the
 * factory. kIsPicture marks the places where the two kinds behave differently.
 */
#include "canvas_adapters/PopupAdapters.h"

#include "canvas_core/proplist/PropList.h"

namespace zelui::ui {

using zelcore::proplist::PropList;

namespace {

constexpr int kMenuOnly = 0;
constexpr int kEditableWithCompletion = 2;

}  // namespace

template <typename Popup>
PopupAdapterT<Popup>::PopupAdapterT(std::u16string className, UI_NodeAdapterBase* buttonAdapter,
                                    typename WidgetAdapter<Popup>::Factory factory)
    : WidgetAdapter<Popup>(std::move(className), buttonAdapter, false, kStandardWidgetSize, factory,
                           {"alwaysNotify", "drawDivider", "fontSize", "popupItems"}) {}

template <typename Popup>
void PopupAdapterT<Popup>::WriteWidget(Popup& popup, PropList& list, bool) {
    list.SetValue("alwaysNotify", popup.alwaysNotify);
    list.SetValue("drawDivider", popup.GetDrawDivider());
    list.SetValue("fontSize", popup.GetFontSize());
    std::list<std::wstring> items;
    // Units are copied one by one without decoding. A surrogate pair stays two elements even where
    // wchar_t is wider, and the mirror copy in ReadWidget restores it.
    for (const std::u16string& item : popup.GetItems()) items.emplace_back(item.begin(), item.end());
    list.SetValue("popupItems", items);
}

template <typename Popup>
void PopupAdapterT<Popup>::ReadWidget(Popup& popup, const PropList& list) {
    bool alwaysNotify = false;
    bool drawDivider = false;
    float fontSize = 11;
    std::list<std::wstring> stored;
    list.GetValue("alwaysNotify", alwaysNotify);
    list.GetValue("drawDivider", drawDivider);
    list.GetValue("fontSize", fontSize);
    list.GetValue("popupItems", stored);
    popup.alwaysNotify = alwaysNotify;
    popup.SetDrawDivider(drawDivider);
    popup.SetFontSize(fontSize);
    std::vector<std::u16string> items;
    items.reserve(stored.size());
    for (const std::wstring& item : stored) items.emplace_back(item.begin(), item.end());
    // A picture popup takes the stored list even when it is empty; a text popup then keeps its
    // present items.
    if (kIsPicture || !items.empty()) popup.SetItems(items);
}

template <typename Popup>
void PopupAdapterT<Popup>::RefreshText(UI_Node* node) {
    CountedRef<UI_Node> held(node);
    auto* popup = dynamic_cast<Popup*>(node);
    if (!popup) return;
    std::vector<std::u16string> items = popup->GetItems();
    bool changed = false;
    // LocalizeText stands before the || so that it runs for each item; the other way round, the
    // first success would leave the later items untranslated.
    for (std::u16string& item : items) changed = LocalizeText(item) || changed;
    if (changed) popup->SetItems(items);
    if (kIsPicture) return;
    std::u16string text = popup->GetText();
    if (LocalizeText(text)) popup->SetText(text);
}

// The template bodies are in a source file, so other sources can link only to the kinds
// instantiated here. Another popup class needs its own line.
template class PopupAdapterT<UI_Popup>;
template class PopupAdapterT<UI_PicturePopup>;

UI_PopupAdapter::UI_PopupAdapter(UI_NodeAdapterBase* buttonAdapter)
    : UI_PopupAdapterBase(u"zelui::controls::UI_Popup", buttonAdapter, MakeWidget<UI_Popup, kMenuOnly>) {}

UI_PopupEditAdapter::UI_PopupEditAdapter(UI_NodeAdapterBase* buttonAdapter)
    : UI_PopupAdapterBase(u"zelui::controls::UI_Popup_Combo", buttonAdapter,
                          MakeWidget<UI_Popup, kEditableWithCompletion>) {}

UI_PicturePopupAdapter::UI_PicturePopupAdapter(UI_NodeAdapterBase* buttonAdapter)
    : UI_PicturePopupAdapterBase(u"zelui::controls::UI_PicturePopup", buttonAdapter,
                                 MakeWidget<UI_PicturePopup>) {}

}  // namespace zelui::ui
