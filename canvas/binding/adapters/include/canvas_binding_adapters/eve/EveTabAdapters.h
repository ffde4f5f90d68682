#pragma once

#include "canvas_binding/eve/AdapterValueTypes.h"
#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_controls/UI_InteractiveControlView.h"
#include "canvas_controls/UI_TabContainer.h"
#include "canvas_nodes/CountedRef.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zeladameve {

struct WidgetNode;

// A page of an eve tab group, or a panel shown while its cell holds its value.
class UI_EveTabView : public zelui::ui::UI_TabView {
public:
    bool AcceptsFocus() override { return accepts_focus; }

    bool accepts_focus = false;
    tolvo::any_regular_t value;
};

// A tab group that reports every selection, by the user or by the program, as
// a committed interaction. The interactive part is a member rather than a
// second base: both bases are counted nodes, and one object cannot carry two
// reference counts.
class UI_EveTabContainer : public zelui::ui::UI_TabContainer {
public:
    void SetSelectedTab(int index) override;

    zelui::ui::CountedRef<zelui::ui::UI_InteractiveControlView> interactive;
};

// A tab group whose selected tab is a cell value.
class UI_EveTabContainerAdapter : public UI_EveNodeAdapterBase {
public:
    struct tab_t {
        std::string name;
        tolvo::any_regular_t value;
    };

    UI_EveTabContainerAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                              const WidgetNode& parent);

    void measure(tolvo::extents_t& extents);
    void place(const tolvo::place_data_t& place);
    void display(const tolvo::any_regular_t& value);
    void monitor(value_setter_t function) { setter = std::move(function); }
    void enable(bool enabled) { control->SetDisabled(!enabled); }

    std::vector<tab_t> tabs;
    tolvo::any_regular_t last_value;
    value_setter_t setter;
    zelui::ui::CountedRef<UI_EveTabContainer> control;

private:
    void interacted(zelui::ui::UI_InteractiveControlChangedMessage& message);

    std::shared_ptr<std::function<void(zelui::ui::UI_InteractiveControlChangedMessage&)>> interaction_handler;
};

// A panel: the page of the enclosing tab group whose tab has this view's
// value, else a view of its own shown only while its cell holds that value.
class UI_EveTabViewAdapter : public UI_EveNodeAdapterBase {
public:
    using hook_t = std::function<void(std::function<void()> done)>;

    UI_EveTabViewAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters, const WidgetNode& parent);

    void measure(tolvo::extents_t& extents);
    void place(const tolvo::place_data_t& place);
    void display(const tolvo::any_regular_t& value);

    tolvo::any_regular_t value{true};
    zelui::ui::CountedRef<UI_EveTabView> view;
    bool tab_of_container = false;
    hook_t show_hook;
    hook_t hide_hook;
    bool shown_once = false;
};

}  // namespace zeladameve
