#include "canvas_binding/eve/EveSession.h"

#include "canvas_binding/eve/EveManager.h"
#include "canvas_binding/eve/EveRootAdapters.h"
#include "canvas_binding/eve/EveRoots.h"
#include "canvas_core/Guid.h"
#include "canvas_eve_client/BindLayout.h"
#include "canvas_values/LinePositionT.h"
#include "canvas_vm/VirtualMachine.h"
#include "canvas_vm/VmLookup.h"

#include <boost/any.hpp>

#include <memory>
#include <stdexcept>
#include <utility>

namespace zeladameve {

namespace {

// The manager reads the hooks only while the build runs.
class CurrentBuildHooks {
public:
    CurrentBuildHooks(UI_EveManager& manager, const EveBuildHooks& hooks) : manager_(manager) {
        manager_.current_build_hooks = &hooks;
    }
    ~CurrentBuildHooks() { manager_.current_build_hooks = nullptr; }
    CurrentBuildHooks(const CurrentBuildHooks&) = delete;
    CurrentBuildHooks& operator=(const CurrentBuildHooks&) = delete;

private:
    UI_EveManager& manager_;
};

WidgetNode make_widget(tolvo::name_t kind, const tolvo::dictionary_t& parameters, const WidgetNode& parent,
                       const FactoryToken& token) {
    if (token.client_widget_factory) {
        if (std::optional<WidgetNode> made = token.client_widget_factory(kind, parameters, parent, token))
            return *made;
    }
    if (!token.default_widget_factory) throw std::logic_error("no eve widget factory is installed");
    return token.default_widget_factory(kind, parameters, parent, token);
}

// A failed layout is never shown, so nothing of it may stay behind: its
// holder goes, and so does the root the build will not hand over, which
// holds the layout's views (and their windows) alive.
void discard_failed_build(UI_EveManager& manager, UI_EveViewHolder& holder) {
    const std::unique_ptr<UI_ZELEveRoot> unclaimed(root_belongs_to_caller(holder.root) ? holder.root : nullptr);
    manager.remove(holder.name);
}

}  // namespace

bool root_belongs_to_caller(const UI_ZELEveRoot* root) {
    return dynamic_cast<const DialogZELEveRoot*>(root) != nullptr ||
           dynamic_cast<const SubViewZELEveRoot*>(root) != nullptr;
}

void parse_eve_layout(std::istream& in, const tolvo::line_position_t& position, const WidgetNode& parent,
                      const FactoryToken& token) {
    tolvo::virtual_machine_t machine;
    tolvo::vm_lookup_t functions;
    functions.install(machine);
    auto assemble = [&token](const boost::any& parent, tolvo::name_t kind,
                             const tolvo::dictionary_t& parameters) -> boost::any {
        return make_widget(kind, parameters, boost::any_cast<const WidgetNode&>(parent), token);
    };
    tolvo::parse_eve(in, position, boost::any(parent),
                     tolvo::bind_layout(assemble, token.view_holder->layout_sheet, machine));
}

namespace {

// Parses the eve text into the holder's widgets; throws what the parse or a
// widget throws.
void parse_layout(std::istream& in, const FactoryToken& token) {
    parse_eve_layout(in, tolvo::line_position_t(tolvo::name_t()),
                     WidgetNode{tolvo::eve_t::iterator(), token.view_holder->name}, token);
}

}  // namespace

UI_Eve::UI_Eve(zelui::drawbot::SupplierInterface* supplier, zelui::ui::UI_Node* parentNode)
    : name(zelcore::guid_to_string(zelcore::generate_guid())), supplier(supplier), parent_node(parentNode) {}

UI_Eve::~UI_Eve() = default;

std::unique_ptr<std::string> UI_Eve::load_named_text(const std::wstring&) { return nullptr; }

UI_ZELEveRoot* UI_Eve::build(std::istream& in, tolvo::sheet_t* sheet) {
    const EveBuildHooks hooks{[this] { first_hook(); },
                              [this](const std::wstring& text_name) { return load_named_text(text_name); },
                              [this] { third_hook(); }};
    UI_EveManager* manager = get_eve_manager();
    if (!manager) return nullptr;
    const CurrentBuildHooks current(*manager, hooks);

    std::unique_ptr<tolvo::sheet_t> ownSheet;
    if (!sheet) {
        ownSheet = std::make_unique<tolvo::sheet_t>();
        sheet = ownSheet.get();
    }
    manager->remove(name);
    auto made = std::make_unique<UI_EveViewHolder>(sheet, resource_directory, name, supplier, parent_node);
    UI_EveViewHolder& holder = *made;
    if (ownSheet) {
        // The layout's own sheet goes after every adapter that points at it.
        holder.add_cleanup(
            [owned = std::shared_ptr<tolvo::sheet_t>(std::move(ownSheet))]() mutable { owned.reset(); });
    }
    manager->append(std::move(made));

    FactoryToken token{
        sheet, &holder, action, resource_provider, manager->default_widget_factory, client_widget_factory};
    try {
        parse_layout(in, token);
    } catch (...) {
        discard_failed_build(*manager, holder);
        return nullptr;
    }
    // Without a root view nobody could show the layout or remove its holder.
    if (!holder.root) {
        discard_failed_build(*manager, holder);
        return nullptr;
    }

    try {
        sheet->update();
        holder.layout.evaluate(tolvo::eve_t::evaluate_relative, 0, 0);
    } catch (...) {
        // The sheet may refuse a damaged layout's binding: the error reaches
        // the caller, the layout does not.
        discard_failed_build(*manager, holder);
        throw;
    }
    if (holder.focus_node) holder.focus_node->TakeFocus();
    third_hook();
    first_hook();
    UI_ZELEveRoot* root = holder.root;
    if (root) root->run();
    return root;
}

UI_ZELEveRoot* build_nested_eve_layout(std::istream& in, const std::wstring& name, const FactoryToken& outer,
                                       const std::wstring& resource_directory,
                                       zelui::drawbot::SupplierInterface* supplier) {
    UI_EveManager* manager = get_eve_manager();
    if (!manager || !outer.sheet) return nullptr;
    manager->append(
        std::make_unique<UI_EveViewHolder>(outer.sheet, resource_directory, name, supplier, nullptr));
    UI_EveViewHolder& holder = *manager->find(name);
    FactoryToken token{outer.sheet,
                       &holder,
                       outer.action,
                       outer.resource_provider,
                       manager->default_widget_factory,
                       outer.client_widget_factory};
    try {
        parse_layout(in, token);
        if (!holder.root) throw std::runtime_error("the nested layout has no root view");
        outer.sheet->update();
        holder.layout.evaluate(tolvo::eve_t::evaluate_relative, 0, 0);
    } catch (...) {
        // A layout that cannot be shown leaves neither holder nor root behind.
        std::unique_ptr<UI_ZELEveRoot> made(holder.root);
        manager->remove(name);
        return nullptr;
    }
    return holder.root;
}

}  // namespace zeladameve
