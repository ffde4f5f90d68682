/*
 * Wraps a real check box as an adapter that carries a bool both ways. The constructor configures
 * the control, makes its label, then attaches and registers it, noting each step. After that,
 * display takes values from the model to the control, and changed takes the user's clicks back
 * through setter. Both keep last_value equal to what the control shows, while measure and place
 * serve the layout.
 */
#pragma once

#include "canvas_binding/eve/AdapterOperations.h"
#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_binding/eve/EveTextSupport.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_controls/UI_Checkbox.h"
#include "canvas_core/TextConversion.h"
#include "canvas_nodes/RectT.h"

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eve_testing {

// An adapter of the common anatomy over a real check box: it shows a bool
// and reports the user's clicks. Every step of its construction leaves a
// mark in `steps`, so a test sees the order.
class TestCheckboxAdapter : public zeladameve::UI_EveNodeAdapterBase {
public:
    using Checkbox = zelui::ui::UI_Checkbox;

    TestCheckboxAdapter(const zeladameve::FactoryToken& token, const tolvo::dictionary_t& parameters,
                        const zeladameve::WidgetNode& parent)
        : UI_EveNodeAdapterBase(token, parameters) {
        using namespace zeladameve;
        UI_EveViewHolder& holder = *token.view_holder;
        steps.push_back("members");
        // Only a width of zero is replaced; the default height is used as it stands.
        if (default_width == 0) default_width = 100;
        steps.push_back("extents");
        control = zelui::ui::CountedRef<Checkbox>(new Checkbox());
        steps.push_back("control");
        // Localised in a copy, so the base's own name keeps its text.
        std::wstring text = name;
        localize_text_in_place(text);
        // On Windows both character types are 16 bits wide, so copying unit by unit keeps
        // surrogate pairs whole.
        control->SetText(std::u16string(text.begin(), text.end()));
        steps.push_back("configure");
        control->SetBounds(zelcore::geom::ToFloatRect({0, 0, default_width, default_height}));
        steps.push_back("bounds");
        control->SetWantsFocus(wants_focus);
        steps.push_back("wants focus");
        control->SetName(zelcore::utf16_to_utf8(identifier));
        steps.push_back("name");
        apply_tool_tip(*this, zelui::ui::CountedRef<zelui::ui::UI_Node>(control.get()));
        steps.push_back("tool tip");
        // The handler calls back into this very object, so it is bound to this adapter's address.
        handler = make_shared_handler<zelui::ui::UI_ControlChangedMessage, zelui::ui::UI_ControlChangedMessage>(
            this, &TestCheckboxAdapter::changed);
        control->AddChangedHandler(handler);
        steps.push_back("handler");
        control->SetVisible(true);
        steps.push_back("visible");
        if (set_as_focused) holder.set_focus_node(control.get());
        steps.push_back("focus");
        std::wstring label = label_text;
        localize_text_in_place(label);
        make_label(*this, holder, parent, label);
        steps.push_back("label");
        holder.attach_to_parent(control.get(), parent);
        steps.push_back("attach");
        holder.register_node(identifier, control.get());
        steps.push_back("register");
    }

    void display(bool value) {
        // Only a change reaches the control: after display(true) a second display(true) does
        // nothing.
        if (value == last_value) return;
        last_value = value;
        control->SetChecked(value ? 1 : 0);
    }
    void enable(bool enabled) { control->SetDisabled(!enabled); }
    void measure(tolvo::extents_t& extents) {
        const zelui::ui::RectF bounds = control->GetBounds(false);
        // Rounded up so that a fractional size is not cut off: a height of 20.3 is measured as 21.
        extents.horizontal().length = static_cast<long>(std::ceil(bounds.width));
        extents.vertical().length = static_cast<long>(std::ceil(bounds.height));
        zeladameve::measure_with_label(*this, extents, control->GetFontSize());
    }
    void place(const tolvo::place_data_t& place) { control->SetBounds(zeladameve::place_with_label(*this, place)); }

    bool last_value = false;
    std::function<void(const bool&)> setter;
    zelui::ui::CountedRef<Checkbox> control;
    std::shared_ptr<std::function<void(zelui::ui::UI_ControlChangedMessage&)>> handler;
    std::vector<std::string> steps;

private:
    void changed(zelui::ui::UI_ControlChangedMessage&) {
        // Stored before the setter runs, so a setter that leads back to display with the same
        // value ends there. Any nonzero check state counts as true, and without a setter the click
        // only updates last_value.
        last_value = control->GetChecked() != 0;
        if (setter) setter(last_value);
    }
};

}  // namespace eve_testing
