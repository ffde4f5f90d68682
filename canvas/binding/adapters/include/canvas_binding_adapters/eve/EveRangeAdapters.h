#pragma once

#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_binding/eve/ViewParameters.h"
#include "canvas_controls/UI_ProgressBar.h"
#include "canvas_controls/UI_ScrollBar.h"
#include "canvas_controls/UI_Slider.h"
#include "canvas_nodes/CountedRef.h"

#include <functional>
#include <memory>
#include <utility>

namespace zeladameve {

struct WidgetNode;

// A slider over the range of its "format", its pointer on the side "slider_point" names.
class UI_EveSliderAdapter : public UI_EveNodeAdapterBase {
public:
    UI_EveSliderAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters, const WidgetNode& parent);

    void measure(tolvo::extents_t& extents);
    void place(const tolvo::place_data_t& place);
    void display(double value);
    void monitor(std::function<void(const double&)> function) { setter = std::move(function); }
    void enable(bool enabled) { control->SetDisabled(!enabled); }

    // The pointer direction for the orientation and pointer side.
    static std::int32_t direction_for(tolvo::name_t orientation, tolvo::name_t slider_point);

    double last_value = 0.0;
    std::function<void(const double&)> setter;
    zelui::ui::CountedRef<zelui::ui::UI_Slider> control;
    number_range_t format;

private:
    void interacted(zelui::ui::UI_InteractiveControlChangedMessage& message);

    std::shared_ptr<std::function<void(zelui::ui::UI_InteractiveControlChangedMessage&)>> interaction_handler;
};

// A scroll bar whose value is its visible run, low and high.
class UI_EveScrollBarAdapter : public UI_EveNodeAdapterBase {
public:
    using run_t = std::pair<float, float>;

    UI_EveScrollBarAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters, const WidgetNode& parent);

    void measure(tolvo::extents_t& extents);
    void place(const tolvo::place_data_t& place);
    void display(const run_t& value);
    void monitor(std::function<void(const run_t&)> function) { setter = std::move(function); }
    void enable(bool enabled) { control->SetDisabled(!enabled); }

    run_t last_value{0.0f, 0.0f};
    std::function<void(const run_t&)> setter;
    zelui::ui::CountedRef<zelui::ui::UI_ScrollBar> control;
    std::uint32_t kind = 0;

private:
    void changed(zelui::ui::UI_ControlChangedMessage& message);

    std::shared_ptr<std::function<void(zelui::ui::UI_ControlChangedMessage&)>> changed_handler;
};

// A read-only bar of how far a value has come through the range of its "format".
class UI_EveProgressBarAdapter : public UI_EveNodeAdapterBase {
public:
    UI_EveProgressBarAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                             const WidgetNode& parent);

    void measure(tolvo::extents_t& extents);
    void place(const tolvo::place_data_t& place);
    void display(double value);

    number_range_t format;
    zelui::ui::CountedRef<zelui::ui::UI_ProgressBar> control;
};

}  // namespace zeladameve
