/*
 * Turns a kind name from a layout text into a view with a place in the layout and its cells bound.
 * create_eve_widget finds the kind in kKinds and calls its maker; apart from dialogs and layout
 * scripts, the makers go through make_view and then add the binding their kind needs. The view
 * holder takes the adapters, helper views and disconnections, which is why the callbacks here can
 * hold plain pointers. The node a maker returns tells the children where to go: layout position,
 * control name and keyboard position.
 */
#include "canvas_binding_factory/eve/EveWidgetFactory.h"

#include "canvas_binding/eve/EveCheckboxAdapter.h"
#include "canvas_binding/eve/EveClickViewAdapter.h"
#include "canvas_binding/eve/EveDisclosureTriangleAdapter.h"
#include "canvas_binding/eve/EveLinkButtonAdapter.h"
#include "canvas_binding/eve/EveLockButtonAdapter.h"
#include "canvas_binding/eve/EveManager.h"
#include "canvas_binding/eve/EvePictureButtonAdapter.h"
#include "canvas_binding/eve/EveRadioButtonAdapter.h"
#include "canvas_binding/eve/EveRootAdapters.h"
#include "canvas_binding/eve/EveSession.h"
#include "canvas_binding/eve/EveTextButtonAdapter.h"
#include "canvas_binding/eve/EveToggleButtonAdapter.h"
#include "canvas_binding/eve/ViewParameters.h"
#include "canvas_binding_adapters/eve/EveComboBoxAdapter.h"
#include "canvas_binding_adapters/eve/EveDecorationAdapters.h"
#include "canvas_binding_adapters/eve/EveDisplayNumberAdapter.h"
#include "canvas_binding_adapters/eve/EveListBoxAdapter.h"
#include "canvas_binding_adapters/eve/EveNumberEditAdapter.h"
#include "canvas_binding_adapters/eve/EvePicturePopupListboxAdapter.h"
#include "canvas_binding_adapters/eve/EvePopupAdapter.h"
#include "canvas_binding_adapters/eve/EvePopupWindowAdapter.h"
#include "canvas_binding_adapters/eve/EveRangeAdapters.h"
#include "canvas_binding_adapters/eve/EveStaticTextAdapter.h"
#include "canvas_binding_adapters/eve/EveTabAdapters.h"
#include "canvas_binding_adapters/eve/EveTextEditAdapter.h"
#include "canvas_binding_factory/eve/EveKeyHandlers.h"
#include "canvas_binding_factory/eve/EveViewRegistration.h"
#include "canvas_core/TextConversion.h"
#include "canvas_presets/EvePresetAdapter.h"

#include <memory>
#include <sstream>
#include <string>
#include <utility>

namespace zeladameve {

namespace {

using tolvo::AlignmentKind;
using tolvo::PlacementKind;

// Holds references to the caller's arguments, so it is good only during the create_eve_widget
// call. Callbacks that run later must copy what they need out of it.
struct KindContext {
    const tolvo::dictionary_t& parameters;
    const WidgetNode& parent;
    const FactoryToken& token;
    tolvo::name_t kind;
};

// The parts of a made view the kinds' own steps go on from.
template <typename Adapter>
struct MadeView {
    Adapter* adapter;
    WidgetNode node;
};

// The steps every kind shares: the adapter goes to the holder at once, so a
// later failure frees it with the layout; then its place under the parent.
template <typename Adapter, typename... Extra>
MadeView<Adapter> make_view(const KindContext& context, bool container, bool makes_control,
                            Extra&&... extra) {
    // The pointer has no owner until add_adapter below, so nothing that can fail belongs between
    // the two. The extra arguments let kinds with a control of their own receive the parent node,
    // which grouping kinds do without.
    auto* adapter = new Adapter(context.token, context.parameters, std::forward<Extra>(extra)...);
    UI_EveViewHolder& holder = *context.token.view_holder;
    holder.add_adapter(adapter);
    const tolvo::eve_t::iterator position = wrap_placeable(
        context.token, holder.layout, context.parent.eve_position,
        kind_layout_attributes(context.kind, context.parameters), context.parameters, adapter, container);
    // Children of a view with a control of its own hang in that control.
    const std::wstring& node_name = makes_control ? adapter->identifier : context.parent.node_name;
    // Key handlers of views inside a container go where the container's would.
    const tolvo::keyboard_t::iterator keys =
        container ? context.parent.keyboard_position : tolvo::keyboard_t::iterator();
    // For a leaf the keyboard position is a default-made iterator; make_button replaces it with
    // that of the handler it registers.
    return {adapter, WidgetNode{position, node_name, keys}};
}

// Makes a leaf with a control of its own. Binding comes after make_view, when the holder already
// has the adapter, so a failing bind does not leak it.
template <typename Adapter>
WidgetNode bound_leaf(const KindContext& context) {
    MadeView<Adapter> made = make_view<Adapter>(context, false, true, context.parent);
    bind_cell(made.adapter, context.parameters, context.token);
    return made.node;
}

// Differs from bound_leaf in connecting the adapter only as a view of the cell named by "bind",
// for kinds that display a value and send none back.
template <typename Adapter>
WidgetNode shown_leaf(const KindContext& context) {
    MadeView<Adapter> made = make_view<Adapter>(context, false, true, context.parent);
    bind_view_by_key(made.adapter, context.parameters, tolvo::name_t("bind"), context.token);
    return made.node;
}

// Binds no cell itself. The caller decides whether children may be placed inside: a group passes
// true, a separator false.
template <typename Adapter>
WidgetNode plain_view(const KindContext& context, bool container) {
    return make_view<Adapter>(context, container, true, context.parent).node;
}

// There is no control here, so make_view passes on the parent's node name: a checkbox in a row in
// a subview hangs directly in the subview's control, while the row still decides its place in the
// layout.
template <typename Adapter>
WidgetNode grouping_view(const KindContext& context) {
    return make_view<Adapter>(context, true, false).node;
}

// Shows a button state's cell value in the state the compositor's modifiers choose.
struct display_compositor_t {
    UI_EveButtonAdapter* button;
    modifiers_t modifiers;
    void display(const tolvo::any_regular_t& value) { button->display(modifiers, value); }
};

// The cleanup keeps its own copy of the connection and is mutable because disconnecting changes
// that copy. Monitors added this way last until the holder runs its cleanups.
void add_disconnect(UI_EveViewHolder& holder, tolvo::sheet_t::connection_t connection) {
    holder.add_cleanup([connection]() mutable { connection.disconnect(); });
}

void bind_button_state(UI_EveButtonAdapter* adapter, tolvo::sheet_t& sheet, UI_EveViewHolder& holder,
                       const button_state_t& state) {
    // A state without a cell has nothing to follow; its hit function was set by make_button and
    // still runs the action.
    if (state.bind == tolvo::name_t()) return;
    add_disconnect(holder, sheet.monitor_state(state.bind, [adapter](bool enabled) {
        adapter->control()->SetDisabled(!enabled);
    }));
    auto* compositor = new display_compositor_t{adapter, state.modifier_set};
    // Registered before the binding, so the compositor is freed even if bind_sheet_view throws.
    // One is needed for each state, since the same button shows a different cell's value per
    // modifier set.
    holder.add_cleanup([compositor] { delete compositor; });
    bind_sheet_view(holder, sheet, state.bind, compositor);
    // Copied because the callback outlives this call and should not depend on the state reference.
    const modifiers_t modifiers = state.modifier_set;
    add_disconnect(holder,
                   sheet.monitor_contributing(state.bind, sheet.contributing(),
                                              [adapter, modifiers](const tolvo::dictionary_t& contributing) {
                                                  adapter->set_contributing(modifiers, contributing);
                                              }));
}

// Judges by the first item alone and asks only whether an "image" key is present. Items that are
// missing, empty or not an array count as having no picture.
bool first_item_has_image(const tolvo::dictionary_t& parameters) {
    tolvo::array_t items;
    if (!dictionary_get_array(parameters, tolvo::name_t("items"), items) || items.empty()) return false;
    const tolvo::dictionary_t& first = items.front().cast<tolvo::dictionary_t>();
    return first.find(tolvo::name_t("image")) != first.end();
}

WidgetNode make_button(const KindContext& context) {
    // Either an image on the button itself or one on its first item makes it a picture button;
    // otherwise it is a text button.
    const bool picture = context.parameters.find(tolvo::name_t("image")) != context.parameters.end() ||
                         first_item_has_image(context.parameters);
    // The two make_view calls return different MadeView types, and the conditional below needs
    // both branches to have one, so each is narrowed to the common button base.
    const auto upcast = [](auto view) { return MadeView<UI_EveButtonAdapter>{view.adapter, view.node}; };
    MadeView<UI_EveButtonAdapter> made =
        picture ? upcast(make_view<UI_EvePictureButtonAdapter>(context, false, true, context.parent))
                : upcast(make_view<UI_EveTextButtonAdapter>(context, false, true, context.parent));
    tolvo::sheet_t& sheet = *context.token.sheet;
    const eve_action_t action = context.token.action;
    // By reference, because the hit function has to land in the adapter's own state and not in a
    // copy.
    for (button_state_t& state : made.adapter->states) {
        // Names and action are captured by value since the context is gone by the time of a click.
        // The sheet is captured by reference and so must outlive the button.
        state.hit = [bind = state.bind, output = state.bind_output, name = state.action, &sheet,
                     action](const tolvo::any_regular_t& value, const tolvo::dictionary_t& contributing) {
            button_hit(bind, output, name, sheet, action, value, contributing);
        };
        bind_button_state(made.adapter, sheet, *context.token.view_holder, state);
    }
    // The handler is registered under the parent's keyboard position, and its own position goes
    // back in the node.
    made.node.keyboard_position =
        register_key_handler(*context.token.view_holder, context.parent.keyboard_position, made.adapter,
                             made.adapter->control().get());
    return made.node;
}

// Both a container and a control: child views are placed inside it in the layout and hang in its
// control, unlike those of an ordinary button, which is a leaf.
WidgetNode make_click_view(const KindContext& context) {
    MadeView<UI_EveClickViewAdapter> made =
        make_view<UI_EveClickViewAdapter>(context, true, true, context.parent);
    tolvo::name_t bind, output, name;
    dictionary_get_name(context.parameters, tolvo::name_t("bind"), bind);
    dictionary_get_name(context.parameters, tolvo::name_t("bind_output"), output);
    dictionary_get_name(context.parameters, tolvo::name_t("action"), name);
    tolvo::sheet_t& sheet = *context.token.sheet;
    // Set before the check for a cell below, so a click view without "bind" still sends its output
    // and action.
    made.adapter->setter = [bind, output, name, &sheet, action = context.token.action](
                               const tolvo::any_regular_t& value, const tolvo::dictionary_t& contributing) {
        button_hit(bind, output, name, sheet, action, value, contributing);
    };
    // What follows only tracks the bound cell's enabled state and contributing values, so without
    // a cell the view is finished.
    if (bind == tolvo::name_t()) return made.node;
    UI_EveClickViewAdapter* adapter = made.adapter;
    UI_EveViewHolder& holder = *context.token.view_holder;
    add_disconnect(holder, sheet.monitor_state(
                               bind, [adapter](bool enabled) { adapter->control->SetDisabled(!enabled); }));
    add_disconnect(holder, sheet.monitor_contributing(bind, sheet.contributing(),
                                                      [adapter](const tolvo::dictionary_t& contributing) {
                                                          adapter->set_contributing(contributing);
                                                      }));
    return made.node;
}

// Shows a cell's array as the item list of a pop-up or combo box.
template <typename Adapter>
struct dynamic_menu_item_set_view_t {
    Adapter* adapter;
    // The cell has to hold an array; any other type does not survive the cast.
    void display(const tolvo::any_regular_t& value) { adapter->set_items(value.cast<tolvo::array_t>()); }
};

template <typename Adapter>
WidgetNode item_choice(const KindContext& context) {
    MadeView<Adapter> made = make_view<Adapter>(context, false, true, context.parent);
    bind_cell(made.adapter, context.parameters, context.token);
    // The adapter is already bound for the chosen value, so a second small view receives the item
    // list. Two cells can thus drive one control: one picks the value, the other replaces the
    // choices.
    auto* items = new dynamic_menu_item_set_view_t<Adapter>{made.adapter};
    context.token.view_holder->add_cleanup([items] { delete items; });
    bind_view_by_key(items, context.parameters, tolvo::name_t("items"), context.token);
    return made.node;
}

WidgetNode make_popup(const KindContext& context) {
    tolvo::array_t items;
    std::string image;
    // The first item decides for the whole list. Items starting with {name: 'one', image: 'a'}
    // give the picture list; the same item without an image, or with an empty one, gives the text
    // pop-up, as do empty or absent items.
    if (dictionary_get_array(context.parameters, tolvo::name_t("items"), items) && !items.empty() &&
        dictionary_get_std_string(items.front().cast<tolvo::dictionary_t>(), tolvo::name_t("image"), image) &&
        !image.empty())
        return bound_leaf<UI_EvePicturePopupListboxAdapter>(context);
    // Only this branch also binds "items" to a cell, so the choices can change while the layout is
    // open.
    return item_choice<UI_EvePopupAdapter>(context);
}

WidgetNode make_panel(const KindContext& context, bool optional) {
    MadeView<UI_EveTabViewAdapter> made =
        make_view<UI_EveTabViewAdapter>(context, true, true, context.parent);
    // An optional differs from a panel only in these hooks. They are set before the cell is bound,
    // so that a value arriving during the binding already finds them.
    if (optional) {
        UI_EveViewHolder& holder = *context.token.view_holder;
        const tolvo::eve_t::iterator position = made.node.eve_position;
        // Marks the layout position visible at once but queues the callback with the holder
        // instead of calling it here. The iterator is captured by value, so the hook does not
        // depend on the node returned below.
        made.adapter->show_hook = [&holder, position](std::function<void()> done) {
            position->visible = true;
            holder.visible_changes.queue_show(std::move(done));
        };
        made.adapter->hide_hook = [&holder, position](std::function<void()> done) {
            position->visible = false;
            holder.visible_changes.queue_hide(std::move(done));
        };
    }
    bind_view_by_key(made.adapter, context.parameters, tolvo::name_t("bind"), context.token);
    return made.node;
}

// Cannot use make_view: the adapter's constructor takes no parent, the keys start from a default
// iterator, and children hang in the adapter's content_name instead of its identifier.
WidgetNode make_dialog(const KindContext& context) {
    auto* adapter = new UI_EveDialogAdapter(context.token, context.parameters);
    UI_EveViewHolder& holder = *context.token.view_holder;
    // As in make_view, the holder gets the adapter before the layout and keyboard steps that could
    // fail.
    holder.add_adapter(adapter);
    const tolvo::eve_t::iterator position = wrap_placeable(
        context.token, holder.layout, context.parent.eve_position,
        kind_layout_attributes(context.kind, context.parameters), context.parameters, adapter, true);
    // A dialog's keys go to its handler's subtree whatever encloses it.
    const tolvo::keyboard_t::iterator keys =
        register_key_handler(holder, tolvo::keyboard_t::iterator(), adapter, adapter->dialog.get());
    return WidgetNode{position, adapter->content_name, keys};
}

WidgetNode make_subview(const KindContext& context) {
    std::string label;
    dictionary_get_std_string(context.parameters, tolvo::name_t("label"), label);
    // Only a subview without a label is made as a container. A label such as 'Size' passes false,
    // which also gives its children a default keyboard position.
    return plain_view<UI_EveSubViewAdapter>(context, label.empty());
}

// A nested eve text the session answers for the identifier, its views made
// in this view's place. Answers the empty node: the script's views are the
// parent's children, and the script has none of its own.
WidgetNode make_layout_script(const KindContext& context) {
    UI_EveManager* manager = get_eve_manager();
    // Without a manager, build hooks or a loader the script adds no views, and the rest of the
    // layout goes on building.
    if (!manager || !manager->current_build_hooks || !manager->current_build_hooks->load_named_text)
        return {};
    std::string identifier;
    dictionary_get_std_string(context.parameters, tolvo::name_t("identifier"), identifier);
    const std::unique_ptr<std::string> text =
        manager->current_build_hooks->load_named_text(zelcore::utf8_to_utf16(identifier));
    // An identifier the session does not know is skipped in the same way and is not an error.
    if (!text) return {};
    std::istringstream in(*text);
    // Passing on this view's own parent makes the script's views siblings of whatever surrounds
    // the script. The identifier serves as the source name for positions, and a text that does not
    // parse fails the enclosing layout too.
    parse_eve_layout(in, tolvo::line_position_t(tolvo::name_t(identifier.c_str())), context.parent,
                     context.token);
    UI_EveViewHolder& holder = *context.token.view_holder;
    holder.layout.evaluate(tolvo::eve_t::evaluate_relative, 0, 0);
    return {};
}

using KindMaker = WidgetNode (*)(const KindContext&);

// The preset chooser: its values and apply functions over the adam sheet, the
// output cell it shows (and whose state enables it), the cell of the
// additional presets, then its pop-ups.
WidgetNode make_preset(const KindContext& context) {
    MadeView<UI_EvePresetAdapter> made = make_view<UI_EvePresetAdapter>(context, false, true, context.parent);
    UI_EvePresetAdapter* adapter = made.adapter;
    UI_EveViewHolder& holder = *context.token.view_holder;
    tolvo::sheet_t& sheet = *context.token.sheet;
    const tolvo::dictionary_t& parameters = context.parameters;
    if (parameters.find(tolvo::name_t("bind")) != parameters.end()) {
        // The mark is taken while the layout is built, and the current values are later asked for
        // relative to it. It is copied into the function because that runs long after this call.
        const tolvo::dictionary_t mark = sheet.contributing();
        adapter->current_values_function = [&sheet, mark] {
            tolvo::dictionary_t values;
            values[tolvo::name_t("value")] = tolvo::any_regular_t(sheet.contributing(mark));
            return values;
        };
        adapter->apply_function = [&sheet](const tolvo::any_regular_t& value) {
            // A preset value of any other type is ignored, leaving the sheet untouched.
            if (!value.is_type<tolvo::dictionary_t>()) return;
            // All cells of the preset are set first and the sheet is updated once, so dependent
            // cells are worked out from the complete set.
            sheet.set(value.cast<tolvo::dictionary_t>());
            sheet.update();
        };
    }
    const auto output = parameters.find(tolvo::name_t("bind_output"));
    if (output != parameters.end()) {
        const tolvo::name_t cell = output->second.cast<tolvo::name_t>();
        // A cell in the layout's own sheet wins over one of the same name in the main sheet. Only
        // the main sheet's cell also switches the preset chooser on and off.
        if (holder.layout_sheet.count_interface(cell) != 0) {
            bind_layout_view(holder, cell, adapter);
        } else {
            bind_sheet_view(holder, sheet, cell, adapter);
            add_disconnect(holder, sheet.monitor_state(cell, [adapter](bool enabled) {
                set_preset_enabled(adapter, enabled);
            }));
        }
    }
    const auto additional = parameters.find(tolvo::name_t("bind_additional"));
    if (additional != parameters.end()) {
        const tolvo::name_t cell = additional->second.cast<tolvo::name_t>();
        // The adapter itself is already the view of the output cell, so the additional presets
        // arrive through a separate view that the holder frees.
        auto* view = new additional_presets_view_t{adapter};
        holder.add_cleanup([view] { delete view; });
        bind_view(holder, sheet, cell, view);
    }
    // Comes last, when the value functions and both cells are connected, so the pop-ups are built
    // from their final state.
    adapter->rebuild_popups();
    return made.node;
}

struct KindRow {
    const char* kind;
    // A plain function pointer, so lambdas in the table below must not capture anything.
    KindMaker make;
};

// In the order the kinds are looked up.
const KindRow kKinds[] = {
    {"row", grouping_view<UI_EveRowAdapter>},
    {"column", grouping_view<UI_EveColumnAdapter>},
    {"overlay", grouping_view<UI_EveOverlayAdapter>},
    {"dialog", make_dialog},
    {"subview", make_subview},
    {"zel_layout_script", make_layout_script},
    {"button", make_button},
    {"button_view", make_click_view},
    {"toggle_button", bound_leaf<UI_EveToggleButtonAdapter>},
    {"checkbox", bound_leaf<UI_EveCheckboxAdapter>},
    {"separator", [](const KindContext& c) { return plain_view<UI_EveDividerAdapter>(c, false); }},
    {"display_number", shown_leaf<UI_EveDisplayNumberAdapter>},
    {"edit_number", bound_leaf<UI_EveNumberEditAdapter>},
    {"popup", make_popup},
    {"combobox", item_choice<UI_EveComboBoxAdapter>},
    {"popup_window", bound_leaf<UI_EvePopupWindowAdapter>},
    {"progress_bar", shown_leaf<UI_EveProgressBarAdapter>},
    {"list", bound_leaf<UI_EveListBoxAdapter>},
    {"group", [](const KindContext& c) { return plain_view<UI_EveGroupBoxAdapter>(c, true); }},
    {"radio_button", bound_leaf<UI_EveRadioButtonAdapter>},
    {"zel_scroll_bar", bound_leaf<UI_EveScrollBarAdapter>},
    {"slider", bound_leaf<UI_EveSliderAdapter>},
    {"image", [](const KindContext& c) { return plain_view<UI_EveStaticImageAdapter>(c, false); }},
    {"tab_group",
     [](const KindContext& c) {
         // Written out because a tab group is both a container and bound to a cell, and bound_leaf
         // always makes a leaf.
         MadeView<UI_EveTabContainerAdapter> made =
             make_view<UI_EveTabContainerAdapter>(c, true, true, c.parent);
         bind_cell(made.adapter, c.parameters, c.token);
         return made.node;
     }},
    {"panel", [](const KindContext& c) { return make_panel(c, false); }},
    {"optional", [](const KindContext& c) { return make_panel(c, true); }},
    {"edit_text", bound_leaf<UI_EveTextEditAdapter>},
    {"static_text", [](const KindContext& c) { return plain_view<UI_EveStaticTextAdapter>(c, false); }},
    {"zel_text_crawl", [](const KindContext& c) { return plain_view<UI_EveTextCrawlAdapter>(c, false); }},
    {"reveal", bound_leaf<UI_EveDisclosureTriangleAdapter>},
    {"preset", make_preset},
    {"zel_lock_button", bound_leaf<UI_EveLockButtonAdapter>},
    {"link", bound_leaf<UI_EveLinkButtonAdapter>},
};

void set_margins(tolvo::layout_attributes_t& attributes, long margin) {
    // Applies to both axes and to both ends of each, so a margin of 10 leaves 10 on all four
    // sides.
    for (auto& slice : attributes.slice) slice.margin = {margin, margin};
}

}  // namespace

tolvo::layout_attributes_t default_layout_attributes() { return tolvo::layout_attributes_t(); }

// Gives the layout defaults of a kind, which are handed to wrap_placeable together with the
// parameters. A kind not named here, such as a checkbox, keeps the plain defaults.
tolvo::layout_attributes_t kind_layout_attributes(tolvo::name_t kind, const tolvo::dictionary_t& parameters) {
    tolvo::layout_attributes_t attributes = default_layout_attributes();
    const std::string name = kind.c_str();
    auto& horizontal = attributes.slice[0];
    auto& vertical = attributes.slice[1];
    if (name == "dialog") {
        attributes.placement = PlacementKind::Row;
        set_margins(attributes, 10);
        attributes.spacing[1] = 20;
    } else if (name == "subview") {
        attributes.placement = PlacementKind::Column;
        set_margins(attributes, 5);
        attributes.spacing[1] = 10;
    } else if (name == "row") {
        attributes.placement = PlacementKind::Row;
        attributes.creating = false;
    } else if (name == "column") {
        attributes.placement = PlacementKind::Column;
        vertical.suppress = true;
        attributes.creating = false;
    } else if (name == "overlay") {
        attributes.placement = PlacementKind::Overlay;
        attributes.creating = false;
    } else if (name == "group") {
        attributes.placement = PlacementKind::Column;
        set_margins(attributes, 10);
    } else if (name == "tab_group") {
        attributes.placement = PlacementKind::Overlay;
        set_margins(attributes, 10);
        attributes.spacing[1] = 0;
    } else if (name == "panel" || name == "optional") {
        attributes.placement = PlacementKind::Column;
        set_margins(attributes, 2);
        // Filling both axes lets a panel take the whole room its parent gives it, whatever its own
        // content measures.
        horizontal.alignment = AlignmentKind::Fill;
        vertical.alignment = AlignmentKind::Fill;
    } else if (name == "separator") {
        tolvo::name_t orientation;
        dictionary_get_name(parameters, tolvo::name_t("orientation"), orientation);
        // Only 'vertical' stretches the line along the vertical axis; a missing or different
        // orientation is treated as horizontal.
        if (orientation == tolvo::name_t("vertical"))
            vertical.alignment = AlignmentKind::Fill;
        else
            horizontal.alignment = AlignmentKind::Fill;
    } else if (name == "button_view") {
        attributes.placement = PlacementKind::Row;
        set_margins(attributes, 2);
    }
    return attributes;
}

tolvo::layout_attributes_t client_widget_layout_attributes() {
    tolvo::layout_attributes_t attributes = default_layout_attributes();
    attributes.placement = PlacementKind::Column;
    set_margins(attributes, 1);
    return attributes;
}

WidgetNode create_eve_widget(tolvo::name_t kind, const tolvo::dictionary_t& parameters,
                             const WidgetNode& parent, const FactoryToken& token) {
    const KindContext context{parameters, parent, token, kind};
    // A linear search in which the first match wins, so a second row with the same kind would
    // never be reached.
    for (const KindRow& row : kKinds) {
        if (kind == tolvo::name_t(row.kind)) return row.make(context);
    }
    // An unknown kind gives an empty node and no exception. A layout script returns the same value
    // on success, so an empty node alone does not mean failure.
    return WidgetNode{};
}

// Goes through the standard factory setting instead of the present manager, so a manager created
// after the first was deleted gets the factory as well.
void install_eve_widget_factory() { set_standard_widget_factory(create_eve_widget); }

}  // namespace zeladameve
