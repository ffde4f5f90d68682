/*
 * Owns what one laid-out view needs: its adapters, its named nodes, the clean-ups to run at the
 * end and the layout itself. Adapters register nodes by name, attach to a parent looked up by name
 * and may claim the focus. The layout is evaluated again when visibility changes or the theme's
 * font does. The destructor takes the pieces down in a fixed order.
 */
#include "canvas_binding/eve/EveViewHolder.h"

#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_binding/eve/EveRoots.h"
#include "canvas_core/TextConversion.h"
#include "canvas_image/ResourcePath.h"
#include "canvas_theme/Theme.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace zeladameve {

using zelui::ui::UI_Node;

UI_EveViewHolder::UI_EveViewHolder(tolvo::sheet_t* sheet, std::wstring resourceDirectory, std::wstring name,
                                   zelui::drawbot::SupplierInterface* supplier, UI_Node* parentNode)
    : sheet(sheet),
      image_cache(std::make_unique<zelui::drawbot::DrawbotImageResourceCache>()),
      resource_directory(std::make_unique<std::wstring>(std::move(resourceDirectory))),
      name(std::move(name)),
      supplier(supplier),
      visible_changes([this] { layout.evaluate(tolvo::eve_t::evaluate_relative, 0, 0); }),
      parent_node(parentNode),
      font_name(zelui::ui::ThemeGetString(7)),
      font_size(zelui::ui::ThemeGetFloat(7)) {
    // The parameter of the same name has been moved from, so the member must be used here.
    if (parentNode) register_node(this->name, parentNode);
    // Image names of the layout's expressions resolve in its folder too.
    if (!resource_directory->empty()) {
        // Kept so that the destructor can remove exactly the path that was added.
        registered_resource_path_ = zelcore::utf16_to_utf8(*resource_directory);
        tolvo::add_resource_path(registered_resource_path_);
    }
    // The callback holds this, so the destructor drops theme_listeners before the rest of the
    // holder goes.
    zelui::ui::ThemeAddChangeListener(theme_listeners->Add([this] { on_theme_changed(); }));
}

UI_EveViewHolder::~UI_EveViewHolder() {
    // The holder owns its adapters and deletes them first, before the clean-ups run and the nodes
    // are released.
    for (UI_EveNodeAdapterBase* adapter : adapters) delete adapter;
    adapters.clear();
    sheet = nullptr;
    font_name.clear();
    theme_listeners.reset();
    // Every clean-up runs even when one fails: each frees something of its own.
    for (std::function<void()>& cleanup : cleanups) {
        try {
            if (cleanup) cleanup();
        } catch (...) {
        }
    }
    cleanups.clear();
    focus_node.reset();
    parent_node.reset();
    if (!registered_resource_path_.empty()) tolvo::remove_resource_path(registered_resource_path_);
}

void UI_EveViewHolder::register_node(const std::wstring& key, UI_Node* node) {
    // The first node registered under a name stays; a later one with the same name is ignored.
    named_nodes.try_emplace(key, NodeRef(node));
}

UI_Node* UI_EveViewHolder::find_node(const std::wstring& key) const {
    auto found = named_nodes.find(key);
    return found == named_nodes.end() ? nullptr : found->second.get();
}

void UI_EveViewHolder::add_adapter(UI_EveNodeAdapterBase* adapter) {
    // A second entry for the same adapter would make the destructor delete it twice.
    if (std::find(adapters.begin(), adapters.end(), adapter) == adapters.end()) adapters.push_back(adapter);
}

void UI_EveViewHolder::attach_to_parent(UI_Node* node, const WidgetNode& position) {
    // An unknown parent name leaves the node unattached without an error.
    if (UI_Node* parent = find_node(position.node_name)) parent->AddChild(node);
}

void UI_EveViewHolder::set_focus_node(UI_Node* node) {
    // The first node to ask keeps the focus.
    if (!focus_node) focus_node = NodeRef(node);
}

void UI_EveViewHolder::add_cleanup(std::function<void()> cleanup) { cleanups.push_back(std::move(cleanup)); }

void UI_EveViewHolder::on_theme_changed() {
    if (!root) return;
    const std::wstring& themeFont = zelui::ui::ThemeGetString(7);
    const float themeSize = zelui::ui::ThemeGetFloat(7);
    // Theme changes that leave font and size alone cost no new layout.
    if (themeFont == font_name && themeSize == font_size) return;
    font_name = themeFont;
    font_size = themeSize;
    long width = 0;
    long height = 0;
    if (auto node = root->root_node()) {
        const zelui::ui::RectF bounds = node->GetBounds(false);
        // Rounds to the nearest whole unit, so 99.6 becomes 100; without a root node both stay 0.
        width = std::lround(bounds.width);
        height = std::lround(bounds.height);
    }
    layout.evaluate(tolvo::eve_t::evaluate_relative, width, height);
}

}  // namespace zeladameve
