/*
 * Connects tab containers and their pages to bound values. The container adapter makes one page
 * for each entry of "items" and stores the entry's value in the page. A tab view adapter then
 * looks in its parent container for the page with its own value and adopts it, so the container
 * must be built and registered first; without a match it makes a separate view that it shows and
 * hides itself. A selected tab travels through the interactive view to interacted and on to the
 * setter, while display turns a value back into a tab index.
 */
#include "canvas_binding_adapters/eve/EveTabAdapters.h"

#include "canvas_binding/eve/AdapterOperations.h"
#include "canvas_binding/eve/EveTextSupport.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_binding/eve/ViewParameters.h"
#include "canvas_core/TextConversion.h"

#include <cmath>

namespace zeladameve {

// The base class selects first, because interacted reads the index from the tab well when the
// commit is reported. The pointer is null until the adapter's constructor sets it.
void UI_EveTabContainer::SetSelectedTab(int index) {
    UI_TabContainer::SetSelectedTab(index);
    if (interactive) interactive->NotifyInteractionCommit();
}

UI_EveTabContainerAdapter::UI_EveTabContainerAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                                                     const WidgetNode& parent)
    : UI_EveNodeAdapterBase(token, parameters), control(new UI_EveTabContainer) {
    control->interactive =
        zelui::ui::CountedRef<zelui::ui::UI_InteractiveControlView>(new zelui::ui::UI_InteractiveControlView);
    control->SetName("TabContainer");
    apply_tool_tip(*this, zelui::ui::CountedRef<zelui::ui::UI_Node>(control.get()));
    control->SetVisible(true);
    UI_EveViewHolder& holder = *token.view_holder;
    holder.attach_to_parent(control.get(), parent);
    tolvo::array_t elements;
    dictionary_get_array(parameters, tolvo::name_t("items"), elements);
    interaction_handler = make_shared_handler<zelui::ui::UI_InteractiveControlChangedMessage,
                                              zelui::ui::UI_InteractiveControlChangedMessage>(
        this, &UI_EveTabContainerAdapter::interacted);
    control->interactive->AddInteractionHandler(interaction_handler);
    for (const tolvo::any_regular_t& element : elements) {
        const tolvo::dictionary_t& entry = element.cast<tolvo::dictionary_t>();
        tab_t tab;
        dictionary_get_std_string(entry, tolvo::name_t("name"), tab.name);
        dictionary_get_value(entry, tolvo::name_t("value"), tab.value);
        // The entry goes into tabs before its page is added, so if adding a page selects it,
        // interacted already finds a value at that index.
        tabs.push_back(tab);
        zelui::ui::CountedRef<UI_EveTabView> page(new UI_EveTabView);
        page->title = localized_text(tab.name);
        page->value = tab.value;
        control->AddTab(page.get());
    }
    // Tab view adapters find the container under this identifier, not under the control name set
    // above.
    holder.register_node(identifier, control.get());
}

void UI_EveTabContainerAdapter::interacted(zelui::ui::UI_InteractiveControlChangedMessage&) {
    const int index = control->GetTabWell()->GetSelectedIndex();
    // The sign is tested before the cast, since -1 would become a huge index. With no valid tab
    // selected, the setter receives an empty value.
    last_value = index >= 0 && static_cast<std::size_t>(index) < tabs.size() ? tabs[static_cast<std::size_t>(index)].value
                                                                            : tolvo::any_regular_t();
    if (setter) setter(last_value);
}

// A value that matches no tab is remembered but leaves the selection alone. If several tabs have
// the same value, the first one is selected. Because last_value is stored first, a display of the
// same value made from within the setter ends at once.
void UI_EveTabContainerAdapter::display(const tolvo::any_regular_t& value) {
    if (value == last_value) return;
    last_value = value;
    for (std::size_t i = 0; i < tabs.size(); ++i)
        if (tabs[i].value == value) {
            control->SetSelectedTab(static_cast<int>(i));
            return;
        }
}

void UI_EveTabContainerAdapter::measure(tolvo::extents_t& extents) {
    const zelui::ui::RectF bounds = control->GetBounds(true);
    const long width = static_cast<long>(std::lround(bounds.width));
    const long height = static_cast<long>(std::lround(bounds.height));
    // The extents only grow: a width of 300 already asked for stays when the control is 250 wide.
    if (extents.horizontal().length < width) extents.horizontal().length = width;
    if (extents.vertical().length < height) extents.vertical().length = height;
}

void UI_EveTabContainerAdapter::place(const tolvo::place_data_t& place) {
    control->SetBounds(place_with_label(*this, place));
}

UI_EveTabViewAdapter::UI_EveTabViewAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                                           const WidgetNode& parent)
    : UI_EveNodeAdapterBase(token, parameters) {
    dictionary_get_value(parameters, tolvo::name_t("value"), value);
    UI_EveViewHolder& holder = *token.view_holder;
    // The cast gives null both for an unknown parent and for one that is no tab container, and
    // either case leads to a separate view below.
    if (auto* container = dynamic_cast<zelui::ui::UI_TabContainer*>(holder.find_node(parent.node_name))) {
        for (int i = 0; i < container->GetTabCount() && !tab_of_container; ++i) {
            auto* page = dynamic_cast<UI_EveTabView*>(container->GetTabView(i));
            if (page && page->value == value) {
                view = zelui::ui::CountedRef<UI_EveTabView>(page);
                tab_of_container = true;
            }
        }
    }
    if (!tab_of_container) {
        view = zelui::ui::CountedRef<UI_EveTabView>(new UI_EveTabView);
        view->accepts_focus = wants_focus;
        // Only a view made here is attached; an adopted page already belongs to its container.
        holder.attach_to_parent(view.get(), parent);
    }
    holder.register_node(identifier, view.get());
}

void UI_EveTabViewAdapter::measure(tolvo::extents_t&) {}

void UI_EveTabViewAdapter::place(const tolvo::place_data_t& place) {
    // An adopted page is left to its container, which is why display has the same guard.
    if (tab_of_container) return;
    view->SetBounds(place_with_label(*this, place));
}

void UI_EveTabViewAdapter::display(const tolvo::any_regular_t& shown_value) {
    if (tab_of_container) return;
    const bool shown = shown_value == value;
    // The hooks work only as a pair; with just one of them set, the visibility is switched
    // directly.
    if (!show_hook || !hide_hook) {
        view->SetVisible(shown);
        return;
    }
    // The first display sets the visibility at once and lets done do nothing. On later ones the
    // change waits until the hook calls done, so a hook can finish its work before the view
    // appears or disappears.
    const bool applied_before = shown_once;
    if (!applied_before) view->SetVisible(shown);
    zelui::ui::CountedRef<UI_EveTabView> target = view;
    // The lambda holds its own counted reference and copies of both flags, so a hook may call it
    // after display has returned.
    auto done = [target, shown, applied_before] {
        if (applied_before) target->SetVisible(shown);
    };
    if (shown)
        show_hook(done);
    else
        hide_hook(done);
    shown_once = true;
}

}  // namespace zeladameve
