#pragma once

#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_binding/eve/FactoryToken.h"
#include "canvas_binding/eve/ViewParameters.h"
#include "canvas_binding/eve/VisibleChangeQueue.h"
#include "canvas_eve/ApplyLayoutParameters.h"
#include "canvas_eve/EveT.h"
#include "canvas_eve_controls/ButtonValue.h"
#include "canvas_values/PolyController.h"
#include "canvas_values/PolyPlaceable.h"
#include "canvas_values/PolyView.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace zeladameve {

// How a value of an adapter's own type travels in a cell. The value library
// keeps no pairs, so a selection run or a scroll range is a two-number array.
template <typename Value>
struct cell_value_traits {
    static tolvo::any_regular_t wrap(const Value& value) { return tolvo::any_regular_t(value); }
    static Value unwrap(const tolvo::any_regular_t& value) { return value.cast<Value>(); }
};

template <>
struct cell_value_traits<tolvo::any_regular_t> {
    static tolvo::any_regular_t wrap(const tolvo::any_regular_t& value) { return value; }
    static const tolvo::any_regular_t& unwrap(const tolvo::any_regular_t& value) { return value; }
};

template <>
struct cell_value_traits<std::string> {
    static tolvo::any_regular_t wrap(const std::string& value) { return tolvo::any_regular_t(value); }
    static std::string unwrap(const tolvo::any_regular_t& value) {
        std::string text;
        if (!value.cast(text)) value.cast<tolvo::string_t>();  // throws bad_cast naming both types
        return text;
    }
};

template <>
struct cell_value_traits<double> {
    static tolvo::any_regular_t wrap(double value) { return tolvo::any_regular_t(value); }
    static double unwrap(const tolvo::any_regular_t& value) { return value.cast<double>(); }
};

template <typename First, typename Second>
struct cell_value_traits<std::pair<First, Second>> {
    static tolvo::any_regular_t wrap(const std::pair<First, Second>& value) {
        tolvo::array_t array;
        array.push_back(tolvo::any_regular_t(static_cast<double>(value.first)));
        array.push_back(tolvo::any_regular_t(static_cast<double>(value.second)));
        return tolvo::any_regular_t(std::move(array));
    }
    static std::pair<First, Second> unwrap(const tolvo::any_regular_t& value) {
        const tolvo::array_t& array = value.cast<tolvo::array_t>();
        if (array.size() != 2) throw std::invalid_argument("a pair value needs two numbers");
        return {member<First>(array[0].cast<double>()), member<Second>(array[1].cast<double>())};
    }

private:
    // A number the member's type cannot hold (a negative index, one past its
    // range, not a number at all) is refused: converting it would be undefined.
    template <typename Member>
    static Member member(double number) {
        if constexpr (std::is_integral_v<Member>) {
            if (!(number >= static_cast<double>(std::numeric_limits<Member>::min()) &&
                  number < static_cast<double>(std::numeric_limits<Member>::max()) + 1.0))
                throw std::invalid_argument("a pair value's number is out of range");
        }
        return static_cast<Member>(number);
    }
};

template <>
struct cell_value_traits<zelui::controls::ButtonValue> {
    static tolvo::any_regular_t wrap(const zelui::controls::ButtonValue& value) {
        return tolvo::any_regular_t(static_cast<double>(value.value));
    }
    static zelui::controls::ButtonValue unwrap(const tolvo::any_regular_t& value) {
        if (value.is_type<zelui::controls::ButtonValue>()) return value.cast<zelui::controls::ButtonValue>();
        return zelui::controls::ButtonValue{static_cast<int>(value.cast<double>())};
    }
};

template <typename Setter>
struct setter_argument {};
template <typename Argument>
struct setter_argument<std::function<void(Argument)>> {
    using type = std::decay_t<Argument>;
};

// The value type an adapter's display takes, read off its setter.
template <typename Adapter>
struct adapter_value_type {};
template <typename Adapter>
requires requires { typename setter_argument<decltype(Adapter::setter)>::type; }
struct adapter_value_type<Adapter> {
    using type = typename setter_argument<decltype(Adapter::setter)>::type;
};

template <typename Adapter>
constexpr bool adapter_has_setter = requires {
    typename adapter_value_type<Adapter>::type;
};

// The view a cell shows its value through: the target's display, then the
// visible-change queue. A value of the wrong type throws before anything changes.
template <typename Target>
struct visible_queue_updater_view {
    Target* target;
    visible_change_queue_t* queue;

    void display(const tolvo::any_regular_t& value) {
        show(value);
        update_visible_changes(*queue);
    }

private:
    void show(const tolvo::any_regular_t& value) {
        if constexpr (adapter_has_setter<Target>) {
            using Value = typename adapter_value_type<Target>::type;
            target->display(cell_value_traits<Value>::unwrap(value));
        } else if constexpr (
            requires { target->display(0.0); } && !requires { target->display(tolvo::any_regular_t()); }) {
            target->display(value.cast<double>());
        } else {
            target->display(value);
        }
    }
};

// The controller a cell enables and disables; an adapter without an enable
// step follows its cell's state through its control, when it has one.
template <typename Adapter>
struct adapter_controller {
    Adapter* adapter;

    void monitor(const tolvo::setter_type&) {}
    void enable(bool enabled) {
        if constexpr (requires { adapter->enable(enabled); })
            adapter->enable(enabled);
        else if constexpr (requires { adapter->control->SetDisabled(!enabled); })
            adapter->control->SetDisabled(!enabled);
    }
};

// What a user change does: touches the listed adam cells, writes the cell,
// runs the visible-change queue.
template <typename Value>
struct value_change_closure {
    tolvo::sheet_t* touched_sheet;  // null for a layout cell: touching is adam's alone
    std::function<void(const tolvo::any_regular_t&)> set_cell;
    std::vector<tolvo::name_t> touch;
    visible_change_queue_t* queue;

    void operator()(const Value& value) const {
        if (touched_sheet && !touch.empty()) touched_sheet->touch(touch.data(), touch.data() + touch.size());
        set_cell(cell_value_traits<Value>::wrap(value));
        update_visible_changes(*queue);
    }
};

// Adds the view's placeable under its parent and answers its position.
template <typename Adapter>
tolvo::eve_t::iterator
wrap_placeable(const FactoryToken& token, tolvo::eve_t& layout, tolvo::eve_t::iterator parent,
               const tolvo::layout_attributes_t& initial, const tolvo::dictionary_t& parameters,
               Adapter* adapter, bool container) {
    auto* placeable = new tolvo::poly<tolvo::placeable>(adapter);
    token.view_holder->add_cleanup([placeable] { delete placeable; });
    tolvo::layout_attributes_t attributes = initial;
    tolvo::apply_layout_parameters(attributes, parameters);
    return layout.add_placeable(parent, attributes, container, placeable);
}

// Either sheet: the layout's basic sheet or the adam sheet, which both show the
// cell's value through the view at once and keep it until it is removed.
template <typename Sheet, typename Target>
void bind_view_on(UI_EveViewHolder& holder, Sheet& sheet, tolvo::name_t cell, Target* target) {
    auto* record = new visible_queue_updater_view<Target>{target, &holder.visible_changes};
    holder.add_cleanup([record] { delete record; });
    auto* view = new tolvo::poly<tolvo::view>(std::ref(*record));
    holder.add_cleanup([view] { delete view; });
    sheet.monitor_value(cell, *view);
    // The detach finds the view by its address alone, after it was freed.
    holder.add_cleanup([&sheet, cell, view] { sheet.remove_monitor_value(cell, *view); });
}

template <typename Target>
void bind_layout_view(UI_EveViewHolder& holder, tolvo::name_t cell, Target* target) {
    bind_view_on(holder, holder.layout_sheet, cell, target);
}

template <typename Target>
void bind_sheet_view(UI_EveViewHolder& holder, tolvo::sheet_t& sheet, tolvo::name_t cell, Target* target) {
    bind_view_on(holder, sheet, cell, target);
}

template <typename Target>
void bind_view(UI_EveViewHolder& holder, tolvo::sheet_t& sheet, tolvo::name_t cell, Target* target) {
    if (holder.layout_sheet.count_interface(cell) != 0) return bind_layout_view(holder, cell, target);
    bind_sheet_view(holder, sheet, cell, target);
}

template <typename Adapter>
void attach_sheet_controller(UI_EveViewHolder& holder, tolvo::sheet_t& sheet, tolvo::name_t cell,
                             Adapter* adapter) {
    auto* controller = new tolvo::poly<tolvo::controller>(adapter_controller<Adapter>{adapter});
    holder.add_cleanup([controller] { delete controller; });
    sheet.attach_controller(cell, *controller);
    holder.add_cleanup([&sheet, cell, controller] { sheet.detach_controller(cell, *controller); });
}

template <typename Adapter>
void install_setter(Adapter* adapter, tolvo::sheet_t* touched_sheet,
                    std::function<void(const tolvo::any_regular_t&)> set_cell,
                    const tolvo::dictionary_t& parameters, UI_EveViewHolder& holder) {
    if constexpr (adapter_has_setter<Adapter>) {
        using Value = typename adapter_value_type<Adapter>::type;
        adapter->setter = value_change_closure<Value>{touched_sheet, std::move(set_cell),
                                                      read_touch_list(parameters), &holder.visible_changes};
    }
}

// Connects the adapter to the cell its "bind" names: a layout interface cell
// when the layout sheet has one, else an adam cell with a controller. The view
// is attached first, so the control shows the value before it can write it.
template <typename Adapter>
void bind_cell(Adapter* adapter, const tolvo::dictionary_t& parameters, const FactoryToken& token) {
    const auto found = parameters.find(tolvo::name_t("bind"));
    if (found == parameters.end()) return;
    const tolvo::name_t cell = found->second.template cast<tolvo::name_t>();
    UI_EveViewHolder& holder = *token.view_holder;
    if (holder.layout_sheet.count_interface(cell) != 0) {
        bind_layout_view(holder, cell, adapter);
        install_setter(
            adapter, nullptr,
            [&holder, cell](const tolvo::any_regular_t& value) {
                set_layout_cell(holder.layout_sheet, cell, value);
            },
            parameters, holder);
        return;
    }
    tolvo::sheet_t& sheet = *token.sheet;
    bind_sheet_view(holder, sheet, cell, adapter);
    attach_sheet_controller(holder, sheet, cell, adapter);
    install_setter(
        adapter, &sheet,
        [&sheet, cell](const tolvo::any_regular_t& value) { set_sheet_cell(sheet, cell, value); }, parameters,
        holder);
}

// Shows the cell the key names, when it names one; never writes it.
template <typename Target>
void bind_view_by_key(Target* target, const tolvo::dictionary_t& parameters, tolvo::name_t key,
                      const FactoryToken& token) {
    const auto found = parameters.find(key);
    if (found == parameters.end() || !found->second.template is_type<tolvo::name_t>()) return;
    bind_view(*token.view_holder, *token.sheet, found->second.template cast<tolvo::name_t>(), target);
}

}  // namespace zeladameve
