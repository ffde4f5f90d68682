#pragma once

#include "canvas_binding/eve/EveAdapterBase.h"
#include "canvas_controls/ControlMessages.h"
#include "canvas_controls/UI_Button.h"
#include "canvas_controls/UI_Checkbox.h"
#include "canvas_controls/UI_DisclosureTriangleButton.h"
#include "canvas_controls/UI_PictureButton.h"
#include "canvas_controls/UI_RadioButton.h"
#include "canvas_controls/UI_StateImageButtons.h"
#include "canvas_eve/LayoutRecords.h"
#include "canvas_eve_controls/ButtonValue.h"
#include "canvas_eve_controls/UI_ClickView.h"
#include "canvas_nodes/CountedRef.h"

#include <functional>
#include <memory>

namespace zeladameve {

struct WidgetNode;

using ButtonChangedHandler = std::shared_ptr<std::function<void(zelui::ui::UI_ControlChangedMessage&)>>;
using value_setter_t = std::function<void(const tolvo::any_regular_t&)>;

// A button that stays down: the on value while down, the off value while up.
class UI_EveToggleButtonAdapter : public UI_EveNodeAdapterBase {
public:
    UI_EveToggleButtonAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                              const WidgetNode& parent);

    virtual void measure(tolvo::extents_t& extents);
    // The place rectangle as it stands: a toggle button has no label.
    void place(const tolvo::place_data_t& place);
    void display(const tolvo::any_regular_t& value);

    tolvo::any_regular_t last_value;
    value_setter_t setter;
    zelui::ui::CountedRef<zelui::ui::UI_Button> control;
    tolvo::any_regular_t value_on{true};
    tolvo::any_regular_t value_off{false};
    ButtonChangedHandler changed_handler;
    zelui::ui::PictureSupplyHandler picture_handler;

private:
    void changed(zelui::ui::UI_ButtonChangedMessage& message);
};

// A check box: its on and off values, anything else shown as undetermined.
class UI_EveCheckboxAdapter : public UI_EveNodeAdapterBase {
public:
    UI_EveCheckboxAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                          const WidgetNode& parent);

    void measure(tolvo::extents_t& extents);
    void place(const tolvo::place_data_t& place);
    void display(const tolvo::any_regular_t& value);

    tolvo::any_regular_t last_value;
    value_setter_t setter;
    zelui::ui::CountedRef<zelui::ui::UI_Checkbox> control;
    tolvo::any_regular_t value_on{true};
    tolvo::any_regular_t value_off{false};
    float font_size = 11.0f;
    ButtonChangedHandler changed_handler;
    zelui::ui::PictureSupplyHandler picture_handler;

private:
    void changed(zelui::ui::UI_ButtonChangedMessage& message);
};

// A radio button: its own value while on, nothing while off.
class UI_EveRadioButtonAdapter : public UI_EveNodeAdapterBase {
public:
    UI_EveRadioButtonAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                             const WidgetNode& parent);

    void measure(tolvo::extents_t& extents);
    void place(const tolvo::place_data_t& place);
    void display(const tolvo::any_regular_t& value);

    tolvo::any_regular_t last_value;
    tolvo::any_regular_t own_value;
    value_setter_t setter;
    zelui::ui::CountedRef<zelui::ui::UI_RadioButton> control;
    ButtonChangedHandler changed_handler;

private:
    void changed(zelui::ui::UI_ControlChangedMessage& message);
};

// The picture buttons that show their value as one of two pictures; the
// disclosure triangle sends nothing while off, the link button its off value.
class UI_EvePictureToggleAdapter : public UI_EveNodeAdapterBase {
public:
    void measure(tolvo::extents_t& extents);
    void place(const tolvo::place_data_t& place);
    void display(const tolvo::any_regular_t& value);

    tolvo::any_regular_t last_value;
    tolvo::any_regular_t value_on;
    tolvo::any_regular_t value_off;
    value_setter_t setter;
    zelui::ui::CountedRef<zelui::ui::UI_PictureButton> control;
    ButtonChangedHandler changed_handler;

protected:
    UI_EvePictureToggleAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                               zelui::ui::UI_PictureButton* button);
    // The control's own steps after it is made: attach, bounds, name, tool tip, handler.
    void hang_in(UI_EveViewHolder& holder, const WidgetNode& parent);

private:
    void changed(zelui::ui::UI_ControlChangedMessage& message);
};

class UI_EveDisclosureTriangleAdapter : public UI_EvePictureToggleAdapter {
public:
    UI_EveDisclosureTriangleAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                                    const WidgetNode& parent);
};

class UI_EveLinkButtonAdapter : public UI_EvePictureToggleAdapter {
public:
    UI_EveLinkButtonAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                            const WidgetNode& parent);
};

// A lock button: its value passes to and from the sheet unchanged.
class UI_EveLockButtonAdapter : public UI_EveNodeAdapterBase {
public:
    UI_EveLockButtonAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                            const WidgetNode& parent);

    void measure(tolvo::extents_t& extents);
    void place(const tolvo::place_data_t& place);
    void display(const zelui::controls::ButtonValue& value);
    // A cell value: it must be a button value, else bad_cast and the control stays.
    void display_value(const tolvo::any_regular_t& value);

    zelui::controls::ButtonValue last_value;
    std::function<void(const zelui::controls::ButtonValue&)> setter;
    zelui::ui::CountedRef<zelui::ui::UI_LockButton> control;
    ButtonChangedHandler changed_handler;

private:
    void changed(zelui::ui::UI_ControlChangedMessage& message);
};

// A click view: a click runs its action with its value and contributing cells.
class UI_EveClickViewAdapter : public UI_EveNodeAdapterBase {
public:
    UI_EveClickViewAdapter(const FactoryToken& token, const tolvo::dictionary_t& parameters,
                           const WidgetNode& parent);

    // Leaves the extents as the layout gave them.
    virtual void measure(tolvo::extents_t&) {}
    void place(const tolvo::place_data_t& place);
    void set_contributing(const tolvo::dictionary_t& cells) { contributing = cells; }

    std::function<void(const tolvo::any_regular_t&, const tolvo::dictionary_t&)> setter;
    zelui::ui::CountedRef<zelui::controls::UI_ClickView> control;
    tolvo::any_regular_t value;
    tolvo::dictionary_t contributing;
    ButtonChangedHandler changed_handler;

private:
    void changed(zelui::ui::UI_ButtonChangedMessage& message);
};

}  // namespace zeladameve
