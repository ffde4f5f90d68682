/*
 * Moves the properties every widget shares between a node and a property list, and localizes the
 * tool tip in a separate step. Reading gathers all values into locals first and then applies them,
 * so a key missing from the list resets its property instead of keeping the node's old value.
 */
#include "canvas_adapters/AdapterValues.h"
#include "canvas_adapters/BaseAdapters.h"

#include "canvas_core/proplist/PropList.h"
#include "canvas_nodes/UI_Node.h"

namespace zelui::ui {

using zelcore::proplist::PropList;

UI_NodeAdapter::UI_NodeAdapter() : UI_NodeAdapterBase(u"zelui::ui::UI_Node", nullptr, false) {}

void UI_NodeAdapter::GetPropertyNames(UI_Node* node, std::list<std::u16string>& names) {
    CountedRef<UI_Node> held(node);
    AppendPropertyNames(names, {"id", "bounds", "visible", "tooltip"});
}

void UI_NodeAdapter::WriteWithOptions(UI_Node* node, PropList& list, bool) {
    CountedRef<UI_Node> held(node);
    if (!node) return;
    list.SetValue("id", node->GetName());
    WriteAdapterRect(list, "bounds", node->GetBounds(true));
    list.SetValue("visible", node->IsVisible());
    const std::u16string toolTip = node->GetToolTip();
    // Copied unit by unit, so a surrogate pair stays two elements even where wchar_t is 32 bits
    // wide.
    list.SetValue("tooltip", std::wstring(toolTip.begin(), toolTip.end()));
}

void UI_NodeAdapter::Read(UI_Node* node, const PropList& list) {
    CountedRef<UI_Node> held(node);
    if (!node) return;
    RectF bounds;
    // The nested rectangle wins; only when it does not exist are the four edges looked up in the
    // list itself.
    if (!ReadAdapterRect(list, "bounds", bounds)) ReadAdapterRectEntries(list, bounds);
    // A list without "visible" hides the node.
    bool visible = false;
    list.GetValue("visible", visible);
    std::string id;
    list.GetValue("id", id);
    std::wstring toolTip;
    list.GetValue("tooltip", toolTip);
    node->SetToolTip(std::u16string(toolTip.begin(), toolTip.end()));
    node->SetBounds(bounds);
    node->SetVisible(visible);
    node->SetName(id);
}

void UI_NodeAdapter::RefreshText(UI_Node* node) {
    CountedRef<UI_Node> held(node);
    if (!node) return;
    std::u16string toolTip = node->GetToolTip();
    // Without a translation the tool tip is not set again and keeps its key.
    if (LocalizeText(toolTip)) node->SetToolTip(toolTip);
}

}  // namespace zelui::ui
