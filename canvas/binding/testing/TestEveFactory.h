/*
 * A small widget factory for tests that need a layout but no real controls. Each view gets a
 * placeable of fixed size in the holder's layout; a leaf also gets a registered text node, and a
 * dialog becomes the holder's root. The root and the placeables report to one shared log, so a
 * test can tell how often a layout was run or measured.
 */
#pragma once

#include "canvas_binding/eve/EveRoots.h"
#include "canvas_binding/eve/FactoryToken.h"
#include "canvas_binding/eve/ViewParameters.h"
#include "canvas_controls/UI_StaticText.h"
#include "canvas_core/TextConversion.h"
#include "canvas_eve/ApplyLayoutParameters.h"
#include "canvas_values/PolyPlaceable.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace eve_testing {

// What the test widgets saw, across every layout of the program.
struct TestWidgetLog {
    int rootRuns = 0;
    int measures = 0;
};

// The static local in an inline function is one object for the whole program. Nothing here resets
// it, so a test must compare against earlier counts or clear them itself.
inline TestWidgetLog& widgetLog() {
    static TestWidgetLog log;
    return log;
}

class TestEveRoot : public zeladameve::PassiveZELEveRoot {
public:
    using PassiveZELEveRoot::PassiveZELEveRoot;
    // Returns at once after counting, so a test is not held up by a running dialog.
    void run() override { ++widgetLog().rootRuns; }
};

struct CountingPlaceable {
    long width, height;
    void measure(tolvo::extents_t& extents) {
        // Counts calls, not views: one view measured twice adds two.
        ++widgetLog().measures;
        extents.horizontal().length = width;
        extents.vertical().length = height;
    }
    void place(const tolvo::place_data_t&) {}
};

// Views: "dialog" (the root), "row", "column" and "group" (containers), and
// the leaves "button", "checkbox", "edit_text", "edit_number", "popup" and
// "static_text" (static text nodes of 50 by 20); any other kind fails as the
// standard factory does.
inline zeladameve::WidgetNode testWidgetFactory(tolvo::name_t kind, const tolvo::dictionary_t& parameters,
                                                const zeladameve::WidgetNode& parent,
                                                const zeladameve::FactoryToken& token) {
    using namespace zeladameve;
    UI_EveViewHolder& holder = *token.view_holder;
    const std::string name = kind.c_str();
    const bool container = name == "dialog" || name == "row" || name == "column" || name == "group";
    const bool leaf = name == "button" || name == "checkbox" || name == "edit_text" ||
                      name == "edit_number" || name == "popup" || name == "static_text";
    // Thrown before the holder is touched, so a rejected kind leaves nothing behind in it.
    if (!container && !leaf) throw std::runtime_error("unknown view kind " + name);

    auto placeable = std::make_unique<tolvo::poly<tolvo::placeable>>(
        CountingPlaceable{container ? 0 : 50, container ? 0 : 20});
    tolvo::poly<tolvo::placeable>* view = placeable.release();
    // The layout is given a bare pointer, so the cleanup entry is what frees the placeable. The
    // entry is added before the pointer is used, which covers a later step that throws.
    holder.add_cleanup([view] { delete view; });
    tolvo::layout_attributes_t attributes;
    tolvo::apply_layout_parameters(attributes, parameters);
    // Starting from the parent's node keeps its remaining fields; only the layout position
    // changes, and for a leaf the node name too.
    WidgetNode made = parent;
    made.eve_position = holder.layout.add_placeable(parent.eve_position, attributes, container, view);

    if (name == "dialog") {
        auto* root = new TestEveRoot("dialog", &holder, nullptr);
        holder.add_cleanup([root] { delete root; });
        holder.root = root;
    } else if (leaf) {
        std::string identifier;
        dictionary_get_std_string(parameters, tolvo::name_t("identifier"), identifier);
        auto* node = new zelui::ui::UI_StaticText();
        made.node_name = zelcore::utf8_to_utf16(identifier);
        holder.register_node(made.node_name, node);
        bool focused = false;
        get_bool_parameter(parameters, tolvo::name_t("setAsFocused"), focused);
        if (focused) holder.set_focus_node(node);
    }
    return made;
}

}  // namespace eve_testing
