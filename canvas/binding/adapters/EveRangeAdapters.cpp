/*
 * Binds three controls that show a position in a range: a slider, a scroll bar and a progress bar.
 * Each constructor reads its limits and sizes from the parameters, creates the control and puts it
 * into the view holder. Slider and scroll bar work both ways: display writes a value to the
 * control, and a change message from the control reaches the setter through a handler. Both
 * directions share last_value, so display can skip a value the control has just reported. The
 * progress bar only displays, scaling values by the range it read at construction.
 */
#include "canvas_binding_adapters/eve/EveRangeAdapters.h"

#include "canvas_binding/eve/AdapterOperations.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_binding_adapters/eve/AdapterMeasure.h"
#include "canvas_core/TextConversion.h"
#include "canvas_nodes/RectT.h"

#include <cmath>

namespace zeladameve {

namespace {

// The width applies only when the base class leaves default_width at zero, but the height always
// replaces default_height.
constexpr int kProgressWidth = 60;
constexpr int kProgressHeight = 20;

// A count the control can take: a value that is no number, or one beyond
// its range, gives the nearest count it can hold.
unsigned to_count(double value) {
    // The negated test also catches NaN, for which a plain "value <= 0.0" would be false.
    // Converting NaN or an out-of-range double to unsigned is undefined in C++, so both limits are
    // tested before the cast. Fractions are dropped: 2.9 gives 2.
    if (!(value > 0.0)) return 0;
    if (value >= 4294967295.0) return 4294967295u;
    return static_cast<unsigned>(value);
}

// The range of the "format" dictionary; none, or one that is no dictionary, is empty.
number_range_t read_format(const tolvo::dictionary_t& parameters) {
    tolvo::any_regular_t format;
    // The type is tested before the cast below, so a format of another kind, such as a number,
    // gives an empty range instead of a failed cast.
    if (!dictionary_get_value(parameters, tolvo::name_t("format"), format) || !format.is_type<tolvo::dictionary_t>())
        return {};
    return read_number_range(format.cast<tolvo::dictionary_t>());
}

// Shared by the slider and the scroll bar. It neither registers the control under its identifier
// nor makes it visible; both constructors do that themselves afterwards.
void hang_control(const UI_EveNodeAdapterBase& adapter, UI_EveViewHolder& holder, const WidgetNode& parent,
                  zelui::ui::UI_Node& control, const zelui::ui::RectF& bounds) {
    holder.attach_to_parent(&control, parent);
    control.SetBounds(bounds);
    control.SetName(zelcore::utf16_to_utf8(adapter.identifier));
    apply_tool_tip(adapter, zelui::ui::CountedRef<zelui::ui::UI_Node>(&control));
}

}  // namespace

// The slider point counts only when it fits the orientation: left and right for vertical, up and
// down for the rest. Other combinations give the plain code, so "vertical" with "up" gives 5. An
// unknown orientation is treated as horizontal.
std::int32_t UI_EveSliderAdapter::direction_for(tolvo::name_t orientation, tolvo::name_t slider_point) {
    if (orientation == tolvo::name_t("vertical")) {
        if (slider_point == tolvo::name_t("left")) return 3;
        if (slider_point == tolvo::name_t("right")) return 4;
        return 5;
    }
    if (slider_point == tolvo::name_t("up")) return 0;
    if (slider_point == tolvo::name_t("down")) return 1;
    return 2;
}

UI_EveSliderAdapter::UI_EveSliderAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                                         const WidgetNode& parent)
    : UI_EveNodeAdapterBase(token, parameters) {
    // These values stand when a key is missing: a horizontal slider without a point, 100 long.
    double value = 0.0;
    double min_length = 100.0;
    tolvo::name_t slider_point("none");
    tolvo::name_t orientation("horizontal");
    dictionary_get_double(parameters, tolvo::name_t("value"), value);
    dictionary_get_double(parameters, tolvo::name_t("minLength"), min_length);
    dictionary_get_name(parameters, tolvo::name_t("slider_point"), slider_point);
    dictionary_get_name(parameters, tolvo::name_t("orientation"), orientation);
    format = read_format(parameters);
    // The direction has to be known before the control exists, since both the ideal thickness and
    // the constructor depend on it.
    const std::int32_t direction = direction_for(orientation, slider_point);
    const float thickness = zelui::ui::UI_Slider::GetIdealThickness(direction, false);
    const float length = static_cast<float>(min_length);
    // The length runs along the orientation: a minLength of 100 gives a height of 100 for a
    // vertical slider and a width of 100 otherwise.
    const zelui::ui::RectF bounds = orientation == tolvo::name_t("vertical") ? zelui::ui::RectF{0, 0, thickness, length}
                                                                             : zelui::ui::RectF{0, 0, length, thickness};
    control = zelui::ui::CountedRef<zelui::ui::UI_Slider>(new zelui::ui::UI_Slider(direction));
    control->SetValue(value);
    control->SetRange(format.first, format.last);
    control->SetIntervalCount(to_count(format.interval_count));
    UI_EveViewHolder& holder = *token.view_holder;
    hang_control(*this, holder, parent, *control, bounds);
    control->SetWantsFocus(wants_focus);
    // The handler is added after the first value and range are set, so messages raised by that
    // setup cannot reach the setter.
    interaction_handler = make_shared_handler<zelui::ui::UI_InteractiveControlChangedMessage,
                                              zelui::ui::UI_InteractiveControlChangedMessage>(
        this, &UI_EveSliderAdapter::interacted);
    control->AddInteractionHandler(interaction_handler);
    control->SetVisible(true);
    if (set_as_focused) holder.set_focus_node(control.get());
    holder.register_node(identifier, control.get());
}

// last_value is stored before SetValue, so if the control answers with a change message,
// interacted finds the same value and does not send it back to the setter.
void UI_EveSliderAdapter::display(double value) {
    if (value == last_value) return;
    last_value = value;
    control->SetValue(value);
}

// Messages that leave the value as it was are dropped here, so a click on a slider already at 5
// does not call the setter with 5 again. The setter may be empty.
void UI_EveSliderAdapter::interacted(zelui::ui::UI_InteractiveControlChangedMessage&) {
    const double value = control->GetLow();
    if (value == last_value) return;
    last_value = value;
    if (setter) setter(value);
}

void UI_EveSliderAdapter::measure(tolvo::extents_t& extents) { measure_control_bounds(*this, *control, extents); }

void UI_EveSliderAdapter::place(const tolvo::place_data_t& place) { control->SetBounds(place_with_label(*this, place)); }

UI_EveScrollBarAdapter::UI_EveScrollBarAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                                               const WidgetNode& parent)
    : UI_EveNodeAdapterBase(token, parameters) {
    std::string orientation;
    std::string click_behavior_page;
    double min_value = 0, max_value = 0, min_length = 0, min_thickness = 0, page_size = 0, line_size = 0;
    dictionary_get_std_string(parameters, tolvo::name_t("orientation"), orientation);
    dictionary_get_double(parameters, tolvo::name_t("min_value"), min_value);
    dictionary_get_double(parameters, tolvo::name_t("max_value"), max_value);
    dictionary_get_double(parameters, tolvo::name_t("minLength"), min_length);
    dictionary_get_double(parameters, tolvo::name_t("minThickness"), min_thickness);
    dictionary_get_double(parameters, tolvo::name_t("pageSize"), page_size);
    dictionary_get_double(parameters, tolvo::name_t("lineSize"), line_size);
    dictionary_get_std_string(parameters, tolvo::name_t("clickBehavior_page"), click_behavior_page);
    const float length = static_cast<float>(min_length);
    const float thickness = static_cast<float>(min_thickness);
    zelui::ui::RectF bounds{0, 0, 0, 0};
    // The kind must be settled before the control is created. Another orientation text, or none,
    // leaves kind at the value the member already has and the bounds empty.
    if (orientation == "horizontal") {
        kind = 2;
        bounds = {0, 0, length, thickness};
    } else if (orientation == "vertical") {
        kind = 4;
        bounds = {0, 0, thickness, length};
    }
    control = zelui::ui::CountedRef<zelui::ui::UI_ScrollBar>(new zelui::ui::UI_ScrollBar(kind));
    control->SetValues(static_cast<float>(min_value), static_cast<float>(max_value));
    // The range counts from zero along the length, so a minLength of 100 gives 0 to 99.
    control->SetRange(0.0f, length - 1.0f);
    control->SetPageSize(static_cast<float>(page_size));
    control->SetLineSize(static_cast<float>(line_size));
    // The parameter is read as text, and only the exact word "true" selects 0; a missing key or
    // other text selects 1.
    control->clickBehavior = click_behavior_page == "true" ? 0 : 1;
    UI_EveViewHolder& holder = *token.view_holder;
    hang_control(*this, holder, parent, *control, bounds);
    changed_handler = make_shared_handler<zelui::ui::UI_ControlChangedMessage, zelui::ui::UI_ControlChangedMessage>(
        this, &UI_EveScrollBarAdapter::changed);
    control->AddChangedHandler(changed_handler);
    control->SetVisible(true);
    holder.register_node(identifier, control.get());
}

void UI_EveScrollBarAdapter::display(const run_t& value) {
    if (value == last_value) return;
    last_value = value;
    control->SetValues(value.first, value.second);
}

// Unlike the slider, this passes each message on without comparing it to last_value. Storing the
// run first means that a display of the same run, made in answer to the setter, leaves the control
// alone.
void UI_EveScrollBarAdapter::changed(zelui::ui::UI_ControlChangedMessage&) {
    last_value = {control->GetLow(), control->GetHigh()};
    if (setter) setter(last_value);
}

void UI_EveScrollBarAdapter::measure(tolvo::extents_t& extents) { measure_bounds_only(*control, extents); }

void UI_EveScrollBarAdapter::place(const tolvo::place_data_t& place) {
    control->SetBounds(place_with_label(*this, place));
}

UI_EveProgressBarAdapter::UI_EveProgressBarAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                                                   const WidgetNode& parent)
    : UI_EveNodeAdapterBase(token, parameters), control(new zelui::ui::UI_ProgressBar) {
    if (default_width == 0) default_width = kProgressWidth;
    default_height = kProgressHeight;
    format = read_format(parameters);
    control->SetBounds(zelcore::geom::ToFloatRect({0, 0, default_width, default_height}));
    control->SetName(zelcore::utf16_to_utf8(identifier));
    apply_tool_tip(*this, zelui::ui::CountedRef<zelui::ui::UI_Node>(control.get()));
    control->SetVisible(true);
    // The total is the length of the range as a whole count: 10 to 60 gives 50. An empty or
    // reversed range gives 0.
    control->SetProgress(0, to_count(format.last - format.first));
    UI_EveViewHolder& holder = *token.view_holder;
    holder.attach_to_parent(control.get(), parent);
    holder.register_node(identifier, control.get());
}

// The value is clamped to the range and counted from its start. With a range of 10 to 60 the total
// is 50: 35 gives 25, 80 gives 50 and 5 gives 0. NaN fails both comparisons and also gives 0.
void UI_EveProgressBarAdapter::display(double value) {
    const unsigned total = control->GetTotal();
    unsigned amount = 0;
    if (value > format.last)
        amount = total;
    else if (value >= format.first)
        amount = to_count(value - format.first);
    control->SetProgress(amount, total);
}

void UI_EveProgressBarAdapter::measure(tolvo::extents_t& extents) { measure_control_bounds(*this, *control, extents); }

void UI_EveProgressBarAdapter::place(const tolvo::place_data_t& place) {
    control->SetBounds(place_with_label(*this, place));
}

}  // namespace zeladameve
