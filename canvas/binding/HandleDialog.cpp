/*
 * Runs a dialog on top of a property sheet and returns what came of it. The sheet is parsed, given
 * the caller's values and watched through monitors that copy its "result" and contributing values
 * into the outcome. The display option and the state of "result" then decide whether a dialog is
 * built, refused with an error or skipped. While the dialog is up, its actions arrive in
 * latch_callback, which shares one state object with handle_dialog.
 */
#include "canvas_binding/eve/HandleDialog.h"

#include "canvas_binding/eve/EveDialog.h"
#include "canvas_binding/eve/EveManager.h"
#include "canvas_binding/eve/EveRoots.h"
#include "canvas_binding/eve/EveSession.h"
#include "canvas_binding/eve/EveTextSupport.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_values/PolyView.h"

#include <iostream>
#include <utility>

namespace zeladameve {

using tolvo::any_regular_t;
using tolvo::dictionary_t;
using tolvo::name_t;

namespace {

const name_t kResult("result");

// Every value of "result" becomes the outcome's command.
struct command_view_t {
    // Not owned. The outcome lives in the state object, which is declared before the view and so
    // outlives it.
    dialog_outcome_t* outcome;
    // The cast requires "result" to hold a dictionary.
    void display(const any_regular_t& value) { outcome->command = value.cast<dictionary_t>(); }
};

void set_entries(tolvo::sheet_t& sheet, const dictionary_t& values) {
    for (const auto& entry : values) sheet.set(entry.first, entry.second);
}

}  // namespace

mdi_implementation_t::mdi_implementation_t(button_callback_t callback) : button_callback(std::move(callback)) {}

// Exceptions are held back here instead of passing through the dialog code that makes the call.
// handle_dialog throws the first one again once the dialog has been taken down.
void mdi_implementation_t::latch_callback(name_t action, const any_regular_t& value) {
    try {
        // A reset puts back the contributing values saved before the dialog opened and is not
        // recorded as the terminating action. The callback below still hears of it.
        if (action == name_t("reset")) {
            sheet->set(initial_contributing);
            sheet->update();
        } else {
            outcome.terminating_action = action;
        }
        // A callback that returns true closes the dialog. The dialog is looked up by name at this
        // point, and each step of the lookup may come up empty, in which case nothing is closed.
        if (button_callback && button_callback(action, value)) {
            UI_EveManager* manager = get_eve_manager();
            UI_EveViewHolder* holder = manager ? manager->find(eve_name) : nullptr;
            if (holder && holder->root) {
                if (auto* dialog = dynamic_cast<UI_EveDialog*>(holder->root->root_node().get())) dialog->OnOK();
            }
        }
    } catch (const std::exception& error) {
        std::cerr << "Exception (mdi_implementation_t::latch_callback) : " << error.what() << std::endl;
        // Later errors are printed but do not replace the first.
        if (!first_error) first_error = std::current_exception();
    } catch (...) {
        std::cerr << "Unknown exception (mdi_implementation_t::latch_callback)" << std::endl;
        if (!first_error) first_error = std::current_exception();
    }
}

dialog_outcome_t handle_dialog(const dictionary_t& input, const dictionary_t& record, unsigned display_options,
                               std::istream& layout, std::istream& sheet_text, const button_callback_t& callback,
                               const std::wstring& working_directory, zelui::drawbot::SupplierInterface* supplier,
                               zelui::ui::UI_Node* parent) {
    mdi_implementation_t state(callback);
    UI_Eve eve(supplier, parent);
    eve.resource_directory = working_directory;
    state.eve_name = eve.name;

    state.sheet = parse_adam_sheet_quietly(sheet_text);
    tolvo::sheet_t& sheet = *state.sheet;
    sheet.update();
    set_entries(sheet, input);
    // The record is set after the input, so it wins where both name the same cell.
    set_entries(sheet, record);
    state.need_ui = false;
    sheet.update();
    // Taken after the update, so a later reset returns to the sheet with input and record applied
    // and not to its bare defaults.
    state.initial_contributing = sheet.contributing();

    // Declared after the sheet's owner, so they go before it.
    tolvo::poly<tolvo::view> command_view(command_view_t{&state.outcome});
    tolvo::sheet_t::connection_t state_connection;
    tolvo::sheet_t::connection_t contributing_connection;
    bool viewing = false;
    try {
        sheet.monitor_value(kResult, command_view);
        // Set only once the monitor is attached, so that Detach does not remove one that was never
        // added.
        viewing = true;
        // The dialog counts as needed while "result" is not set. If attaching the value monitor
        // throws, this line is not reached, need_ui stays false and show_as_needed opens nothing.
        state_connection = sheet.monitor_state(kResult, [&state](bool set) { state.need_ui = !set; });
        contributing_connection =
            sheet.monitor_contributing(kResult, sheet.contributing(),
                                       [&state](const dictionary_t& contributing) { state.outcome.record = contributing; });
    } catch (...) {
        // A sheet without "result" runs without its monitors.
    }
    // Declared last and so destroyed first, this undoes the monitors while the sheet, the view and
    // the connections still exist, on a normal return and on an exception alike.
    struct Detach {
        tolvo::sheet_t& sheet;
        tolvo::poly<tolvo::view>& view;
        bool& viewing;
        tolvo::sheet_t::connection_t& a;
        tolvo::sheet_t::connection_t& b;
        ~Detach() {
            a.disconnect();
            b.disconnect();
            if (viewing) {
                // An exception leaving a destructor would end the program, so one from the removal
                // is dropped.
                try {
                    sheet.remove_monitor_value(kResult, view);
                } catch (...) {
                }
            }
        }
    } detach{sheet, command_view, viewing, state_connection, contributing_connection};

    // Runs the sheet with the monitors in place before need_ui is tested below.
    sheet.update();

    if (display_options == show_never && state.need_ui)
        throw std::runtime_error("handle_dialog: Invalid command parameters and UI not permitted.");

    if (display_options == show_always || (display_options == show_as_needed && state.need_ui)) {
        eve.action = [&state](name_t action, const any_regular_t& value) { state.latch_callback(action, value); };
        eve.build(layout, &sheet);
        if (UI_EveManager* manager = get_eve_manager()) {
            if (UI_EveViewHolder* holder = manager->find(eve.name)) {
                // The layout values are read while the holder is still registered. The root is
                // then taken over by a unique_ptr, which deletes it at the end of this block,
                // after the manager has removed the entry.
                state.outcome.layout_state = holder->layout_sheet.interface_values();
                std::unique_ptr<UI_ZELEveRoot> root(holder->root);
                manager->remove(eve.name);
            }
        }
        // Comes after the removal above, so a failed callback leaves no entry behind in the
        // manager.
        if (state.first_error) std::rethrow_exception(state.first_error);
    }
    // If no dialog was shown, the terminating action and layout state are still as they were
    // initialised, and only the monitors have filled in the outcome.
    return state.outcome;
}

}  // namespace zeladameve
