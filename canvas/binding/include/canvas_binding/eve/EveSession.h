#pragma once

#include "canvas_binding/eve/FactoryToken.h"
#include "canvas_nodes/CountedRef.h"
#include "canvas_nodes/UI_Node.h"
#include "canvas_values/LinePositionT.h"

#include <istream>
#include <memory>
#include <string>

namespace zelui::drawbot {
class SupplierInterface;
}

namespace zeladameve {

class UI_ZELEveRoot;

// The callbacks and settings of one layout build.
class UI_Eve {
public:
    UI_Eve(zelui::drawbot::SupplierInterface* supplier, zelui::ui::UI_Node* parentNode);
    UI_Eve(const UI_Eve&) = delete;
    UI_Eve& operator=(const UI_Eve&) = delete;
    virtual ~UI_Eve();

    // Hooks: the build calls the third and then the first after it succeeded.
    virtual void first_hook() {}
    virtual void second_hook() {}
    virtual void third_hook() {}
    // The text of a nested layout of that name; none here.
    virtual std::unique_ptr<std::string> load_named_text(const std::wstring& name);

    // The layout's root, already run; null when the build failed, and then
    // nothing of the build is left behind. A null sheet builds against a new
    // empty one. A root the caller owns (`root_belongs_to_caller`) goes once
    // the caller is done with the layout, after its holder.
    UI_ZELEveRoot* build(std::istream& in, tolvo::sheet_t* sheet);

    zelui::ui::CountedRef<zelui::ui::UI_Node> node;
    std::wstring name;
    zelui::drawbot::SupplierInterface* supplier;
    zelui::ui::UI_Node* parent_node;
    eve_action_function_t action;
    eve_resource_provider_t resource_provider;
    std::wstring resource_directory;
    eve_client_widget_factory_t client_widget_factory;

private:
    std::unique_ptr<tolvo::sheet_t> own_sheet_;
};

// A dialog's or a subview's root is handed to the build's caller; a client
// widget's root belongs to the widget's adapter.
bool root_belongs_to_caller(const UI_ZELEveRoot* root);

// Parses an eve text below the parent: each view goes to the token's client
// factory first, then to its default factory. Throws what the parse or a
// widget throws.
void parse_eve_layout(std::istream& in, const tolvo::line_position_t& position, const WidgetNode& parent,
                      const FactoryToken& token);

// Builds a layout inside the build of another, against the other's sheet and
// callbacks, without hooks and without running its root. The holder goes to
// the manager under the given name; answers the layout's root object, which
// the caller deletes, or null when nothing could be built, and then no holder
// is left.
UI_ZELEveRoot* build_nested_eve_layout(std::istream& in, const std::wstring& name, const FactoryToken& outer,
                                       const std::wstring& resource_directory,
                                       zelui::drawbot::SupplierInterface* supplier);

}  // namespace zeladameve
