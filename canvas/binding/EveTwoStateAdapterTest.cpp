/*
 * Checks the two-state adapters in both directions: what a control's state sends to the setter,
 * and what a displayed value does to the control. The fixture makes each adapter in a window; the
 * tests then set the control directly and call notify, or use Trigger and mouse events where the
 * control's own dispatch matters. Setters append to local vectors, so both the values and the
 * number of calls can be compared. Further tests cover sizes, borders, placement and the click
 * view's contributing cells.
 */
#include "canvas_binding/eve/EveCheckboxAdapter.h"
#include "canvas_binding/eve/EveClickViewAdapter.h"
#include "canvas_binding/eve/EveDisclosureTriangleAdapter.h"
#include "canvas_binding/eve/EveLinkButtonAdapter.h"
#include "canvas_binding/eve/EveLockButtonAdapter.h"
#include "canvas_binding/eve/EveRadioButtonAdapter.h"
#include "canvas_binding/eve/EveToggleButtonAdapter.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_controls/UI_ImageCheckbox.h"
#include "canvas_values/BadCast.h"
#include "testing/ParameterDictionaries.h"
#include "testing/AdapterWindowTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

using namespace zeladameve;
using eve_testing::dict;
using tolvo::any_regular_t;
using tolvo::dictionary_t;
using tolvo::name_t;
using zelui::controls::ButtonValue;
using zelui::ui::CountedRef;

namespace {

any_regular_t text(const char* value) { return any_regular_t(std::string(value)); }
// A default-constructed value, which stands for "nothing" in the expectations below.
const any_regular_t kEmpty;

// Two-state adapters in a toolkit window.
using EveTwoStates = eve_testing::AdapterWindowTest;

// Sends the control's own change notification, as a click would.
template <typename Adapter>
void notify(Adapter& adapter) {
    // The handler is called directly and the control's state is not changed here, so a test must
    // set that state first.
    zelui::ui::UI_ButtonChangedMessage message(adapter.control.get(), 0);
    (*adapter.changed_handler)(message);
}

// Runs five adapters through on and off, with and without a setter: twenty combinations, each on a
// newly made adapter.
TEST_F(EveTwoStates, WhatEachAdapterSendsForItsControlsStateWithAndWithoutASetter) {
    struct Case {
        const char* name;
        // Makes the adapter, puts its control in a state, reports the change and
        // answers what was sent (or nothing) and the adapter's last value.
        std::function<void(eve_testing::AdapterWindowTest&, bool on, bool withSetter, std::vector<any_regular_t>& sent,
                           any_regular_t& last)>
            run;
        any_regular_t on, off;
        // Tells whether last_value follows the control when no setter is there; where it is false,
        // last_value must stay empty.
        bool lastWithoutSetter;
    };
    // One dictionary serves the whole table: the on text is given both as value_on and as value,
    // since the radio button is set up by value.
    auto valued = [](const char* on, const char* off) {
        return dict({{"value_on", text(on)}, {"value_off", text(off)}, {"value", text(on)}});
    };
    // The tag pointer carries just the adapter's type. It is null and never dereferenced.
    auto simple = [&](auto* tag, const char* on, const char* off) {
        using Adapter = std::remove_pointer_t<decltype(tag)>;
        // Captures by copy because the returned function is stored in the table and outlives the
        // parameters on and off.
        return [=](eve_testing::AdapterWindowTest& t, bool state, bool withSetter, std::vector<any_regular_t>& sent,
                   any_regular_t& last) {
            Adapter* adapter = t.make<Adapter>(valued(on, off));
            if (withSetter) adapter->setter = [&sent](const any_regular_t& value) { sent.push_back(value); };
            // Checkboxes and radio buttons keep their state as checked, the other adapters as the
            // button's value.
            if constexpr (std::is_same_v<Adapter, UI_EveCheckboxAdapter> || std::is_same_v<Adapter, UI_EveRadioButtonAdapter>)
                adapter->control->SetChecked(state ? 1 : 0);
            else
                adapter->control->SetValue(state ? 1 : 0);
            notify(*adapter);
            last = adapter->last_value;
        };
    };
    // A "-" is passed as value_off where the adapter is expected to send the empty value instead,
    // which shows that the radio button and the disclosure triangle do not send their value_off.
    const Case cases[] = {
        {"toggle button", simple((UI_EveToggleButtonAdapter*)nullptr, "up", "down"), text("up"), text("down"), true},
        {"checkbox", simple((UI_EveCheckboxAdapter*)nullptr, "yes", "no"), text("yes"), text("no"), true},
        {"radio button", simple((UI_EveRadioButtonAdapter*)nullptr, "mine", "-"), text("mine"), kEmpty, true},
        {"disclosure triangle", simple((UI_EveDisclosureTriangleAdapter*)nullptr, "open", "-"), text("open"), kEmpty,
         false},
        {"link button", simple((UI_EveLinkButtonAdapter*)nullptr, "linked", "apart"), text("linked"), text("apart"),
         false},
    };
    for (const Case& c : cases) {
        for (const bool state : {true, false}) {
            for (const bool withSetter : {true, false}) {
                SCOPED_TRACE(std::string(c.name) + (state ? " on" : " off") + (withSetter ? " with setter" : ""));
                std::vector<any_regular_t> sent;
                any_regular_t last;
                c.run(*this, state, withSetter, sent, last);
                const any_regular_t& expected = state ? c.on : c.off;
                if (withSetter) {
                    // Stops here on a wrong count, because the next line reads the first element.
                    ASSERT_EQ(sent.size(), 1u);
                    EXPECT_EQ(sent[0], expected);
                }
                // The condition groups as (withSetter || lastWithoutSetter). A link button turned
                // on without a setter must therefore still hold the empty value, while a toggle
                // button must hold "up".
                EXPECT_EQ(last, withSetter || c.lastWithoutSetter ? expected : kEmpty);
            }
        }
    }
}

TEST_F(EveTwoStates, AnUndeterminedCheckboxSendsTheEmptyValue) {
    auto* box = make<UI_EveCheckboxAdapter>();
    std::vector<any_regular_t> sent;
    box->setter = [&](const any_regular_t& value) { sent.push_back(value); };
    // The text equals neither the on nor the off value of a default checkbox, which is what makes
    // the control undetermined.
    box->display(text("neither"));
    ASSERT_TRUE(box->control->IsUndetermined());
    notify(*box);
    // Triggering leaves the undetermined state, so the second value sent is a plain boolean that
    // agrees with the box.
    box->control->Trigger(true, 0);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0], kEmpty);
    EXPECT_EQ(sent[1], any_regular_t(box->control->GetChecked() == 1));
}

TEST_F(EveTwoStates, WhatEachAdapterShowsForACellValueAndThatTheSameValueTouchesNothing) {
    auto* toggle = make<UI_EveToggleButtonAdapter>();
    auto* box = make<UI_EveCheckboxAdapter>();
    // The two radio buttons differ just in their value, so one cell value can check one and clear
    // the other.
    auto* first = make<UI_EveRadioButtonAdapter>(dict({{"value", any_regular_t(1.0)}}));
    auto* second = make<UI_EveRadioButtonAdapter>(dict({{"value", any_regular_t(2.0)}}));
    auto* disclosure = make<UI_EveDisclosureTriangleAdapter>(dict({{"value_on", text("open")}}));
    auto* link = make<UI_EveLinkButtonAdapter>(dict({{"value_on", text("on")}}));
    auto* lock = make<UI_EveLockButtonAdapter>();

    toggle->display(any_regular_t(true));
    EXPECT_EQ(toggle->control->GetValue(), 1);
    EXPECT_TRUE(toggle->control->GetDownState());
    toggle->display(text("other"));
    EXPECT_EQ(toggle->control->GetValue(), 0);
    // Puts the control out of step with the value last shown. Displaying "other" again must return
    // early; if it were applied, the control would go back to 0.
    toggle->control->SetValue(1);
    toggle->display(text("other"));
    EXPECT_EQ(toggle->control->GetValue(), 1) << "the value last shown leaves the control alone";

    // The -1 marks the undetermined state, for which the checked value is not compared.
    const std::pair<any_regular_t, int> boxCases[] = {{any_regular_t(true), 1}, {any_regular_t(false), 0}, {text("x"), -1}};
    for (const auto& [value, checked] : boxCases) {
        box->display(value);
        EXPECT_EQ(box->control->IsUndetermined(), checked < 0);
        if (checked >= 0) {
            EXPECT_EQ(box->control->GetChecked(), checked);
        }
    }

    // Both buttons get the same cell value, 2.0, and just the one built with 2.0 ends up checked.
    for (auto* radio : {first, second}) radio->display(any_regular_t(2.0));
    EXPECT_EQ(first->control->GetChecked(), 0);
    EXPECT_EQ(second->control->GetChecked(), 1);

    disclosure->display(text("open"));
    link->display(text("on"));
    EXPECT_EQ(disclosure->control->GetValue(), 1);
    EXPECT_EQ(link->control->GetValue(), 1);
    link->display(text("off"));
    EXPECT_EQ(link->control->GetValue(), 0);

    lock->display(ButtonValue{1});
    EXPECT_EQ(lock->control->GetValue(), 1);
    // A number is no ButtonValue, so the cast throws. The two checks after it prove that neither
    // the control nor last_value changed on the way.
    EXPECT_THROW(lock->display_value(any_regular_t(0.0)), tolvo::bad_cast);
    EXPECT_EQ(lock->control->GetValue(), 1);
    EXPECT_EQ(lock->last_value, ButtonValue{1});
}

TEST_F(EveTwoStates, ALockButtonSendsItsButtonValueAndKeepsItWithoutASetter) {
    auto* lock = make<UI_EveLockButtonAdapter>();
    // No setter is set yet, and the state must reach last_value all the same.
    lock->control->SetValue(1);
    notify(*lock);
    EXPECT_EQ(lock->last_value, ButtonValue{1});
    std::vector<ButtonValue> sent;
    lock->setter = [&](const ButtonValue& value) { sent.push_back(value); };
    lock->control->SetValue(0);
    notify(*lock);
    EXPECT_EQ(sent, std::vector<ButtonValue>{ButtonValue{0}});
}

TEST_F(EveTwoStates, AClickViewRunsItsValueWithACopyOfItsContributingCells) {
    auto* view = make<UI_EveClickViewAdapter>(
        dict({{"value", text("go")}, {"show_border", any_regular_t(false)}, {"show_highlight", any_regular_t(true)}}));
    EXPECT_TRUE(view->control->GetDisplayBorderNever());
    EXPECT_TRUE(view->control->GetHighlight());
    // Without a setter the notification has nothing to run and must pass quietly.
    notify(*view);
    std::vector<std::pair<any_regular_t, dictionary_t>> runs;
    // Each run stores its own copy of the cells, so the comparison does not depend on the
    // adapter's dictionary.
    view->setter = [&](const any_regular_t& value, const dictionary_t& cells) { runs.emplace_back(value, cells); };
    view->set_contributing(dict({{"cell", any_regular_t(3.0)}}));
    zelui::ui::MouseEvent up;
    // A release of the left button, sent through the control's own mouse handling, must count as
    // exactly one run.
    up.kind = zelui::ui::kMouseRelease;
    up.button = zelui::ui::kButtonLeft;
    view->control->OnMouseEvent(view->control.get(), up);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first, text("go"));
    EXPECT_EQ(runs[0].second, dict({{"cell", any_regular_t(3.0)}}));
    tolvo::extents_t given;
    // An unusual width that would show if measure wrote to the extents; they must come back as
    // given.
    given.horizontal().length = 33;
    tolvo::extents_t measured = given;
    view->measure(measured);
    EXPECT_EQ(measured, given);
}

TEST_F(EveTwoStates, CheckboxesAreFourteenSquareAndEighteenWithAnImage) {
    // The "state" parameter sets the starting state, so this box is checked before a value is
    // displayed.
    auto* plain = make<UI_EveCheckboxAdapter>(dict({{"state", text("checked")}}));
    auto* pictured = make<UI_EveCheckboxAdapter>(dict({{"image", text("box.png")}}));
    EXPECT_EQ(plain->control->GetBounds(true), (zelui::ui::RectF{0, 0, 14, 14}));
    EXPECT_EQ(plain->control->GetChecked(), 1);
    EXPECT_EQ(pictured->default_width, 18);
    EXPECT_EQ(pictured->control->GetBounds(true), (zelui::ui::RectF{0, 0, 18, 18}));
    EXPECT_NE(dynamic_cast<zelui::ui::UI_ImageCheckbox*>(pictured->control.get()), nullptr);
}

TEST_F(EveTwoStates, AToggleButtonStaysDownAndTakesItsPlaceUnchanged) {
    auto* toggle = make<UI_EveToggleButtonAdapter>(dict({{"name", text("Bold")}}));
    std::vector<any_regular_t> sent;
    toggle->setter = [&](const any_regular_t& value) { sent.push_back(value); };
    // With no value_on or value_off given, the button sends the booleans true and then false, one
    // for each trigger.
    toggle->control->Trigger(true, 0);
    toggle->control->Trigger(false, 0);
    EXPECT_EQ(sent, (std::vector<any_regular_t>{any_regular_t(true), any_regular_t(false)}));
    tolvo::place_data_t place;
    place.horizontal().length = 80;
    place.horizontal().position = -3;
    place.vertical().length = 20;
    place.vertical().position = 4;
    // The guide has no effect on the result: the bounds come from position and length alone, and
    // the negative position passes through.
    place.horizontal().guides = {30};
    toggle->place(place);
    EXPECT_EQ(toggle->control->GetBounds(true), (zelui::ui::RectF{-3, 4, 80, 20}));
}

}  // namespace
