#pragma once

#include "canvas_basic_sheet/BasicSheetT.h"
#include "canvas_binding/ListenerList.h"
#include "canvas_binding/eve/VisibleChangeQueue.h"
#include "canvas_drawbot/DrawbotImageResourceCache.h"
#include "canvas_eve/EveT.h"
#include "canvas_keyboard/KeyboardT.h"
#include "canvas_nodes/CountedRef.h"
#include "canvas_nodes/UI_Node.h"
#include "canvas_sheet/SheetT.h"

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace zelui::drawbot {
class SupplierInterface;
}

namespace zeladameve {

class UI_EveNodeAdapterBase;
class UI_ZELEveRoot;

// Where a made widget stands: its view in the layout engine, the name under
// which its node is registered in the holder, so children find their parent,
// and the key handler its children's handlers go under (empty: the top level).
struct WidgetNode {
    tolvo::eve_t::iterator eve_position;
    std::wstring node_name;
    tolvo::keyboard_t::iterator keyboard_position{};
};

// Everything that lives as long as the widgets of one built layout.
class UI_EveViewHolder {
public:
    using NodeRef = zelui::ui::CountedRef<zelui::ui::UI_Node>;

    UI_EveViewHolder(tolvo::sheet_t* sheet, std::wstring resourceDirectory, std::wstring name,
                     zelui::drawbot::SupplierInterface* supplier, zelui::ui::UI_Node* parentNode);
    UI_EveViewHolder(const UI_EveViewHolder&) = delete;
    UI_EveViewHolder& operator=(const UI_EveViewHolder&) = delete;
    ~UI_EveViewHolder();

    void register_node(const std::wstring& name, zelui::ui::UI_Node* node);
    zelui::ui::UI_Node* find_node(const std::wstring& name) const;
    // The holder owns the adapter from now on.
    void add_adapter(UI_EveNodeAdapterBase* adapter);
    void attach_to_parent(zelui::ui::UI_Node* node, const WidgetNode& position);
    void set_focus_node(zelui::ui::UI_Node* node);
    // Runs when the holder goes, in the order added.
    void add_cleanup(std::function<void()> cleanup);

    // The holder's theme listener: lays out again when the control font changed.
    void on_theme_changed();

    tolvo::basic_sheet_t layout_sheet;
    tolvo::sheet_t* sheet;
    std::unique_ptr<zelui::drawbot::DrawbotImageResourceCache> image_cache;
    std::unique_ptr<std::wstring> resource_directory;
    std::map<std::wstring, NodeRef> named_nodes;
    std::vector<UI_EveNodeAdapterBase*> adapters;
    std::wstring name;
    zelui::drawbot::SupplierInterface* supplier;
    tolvo::eve_t layout;
    visible_change_queue_t visible_changes;
    NodeRef parent_node;
    NodeRef focus_node;
    UI_ZELEveRoot* root = nullptr;
    std::list<std::function<void()>> cleanups;
    std::unique_ptr<tolvo::tamsel_canvas::ListenerList> theme_listeners =
        std::make_unique<tolvo::tamsel_canvas::ListenerList>(true);
    std::wstring font_name;
    float font_size;

private:
    std::string registered_resource_path_;
};

}  // namespace zeladameve
