#pragma once

#include "canvas_sheet/SheetT.h"
#include "canvas_values/AnyRegularT.h"
#include "canvas_values/DictionaryT.h"

#include <exception>
#include <functional>
#include <istream>
#include <memory>
#include <string>

namespace zelui::drawbot {
class SupplierInterface;
}
namespace zelui::ui {
class UI_Node;
}

namespace zeladameve {

enum display_options_t : unsigned { show_always = 0, show_as_needed = 1, show_never = 2 };

struct dialog_outcome_t {
    tolvo::dictionary_t record;
    tolvo::dictionary_t layout_state;
    tolvo::dictionary_t command;
    tolvo::name_t terminating_action;
};

using button_callback_t = std::function<bool(tolvo::name_t, const tolvo::any_regular_t&)>;

// The working state of one modal dialog.
struct mdi_implementation_t {
    explicit mdi_implementation_t(button_callback_t callback);

    // The dialog's action function. Nothing leaves it, so the modal loop
    // survives any failure; the first failure is kept for the caller.
    void latch_callback(tolvo::name_t action, const tolvo::any_regular_t& value);

    std::unique_ptr<tolvo::sheet_t> sheet;
    bool need_ui = false;
    dialog_outcome_t outcome;
    button_callback_t button_callback;
    tolvo::dictionary_t initial_contributing;
    std::wstring eve_name;
    std::exception_ptr first_error;
};

// Runs the sheet with the inputs and shows the layout as a modal dialog when
// the display option asks for it. An action that failed while the dialog was
// up is thrown again once it has ended.
dialog_outcome_t handle_dialog(const tolvo::dictionary_t& input, const tolvo::dictionary_t& record,
                               unsigned display_options, std::istream& layout, std::istream& sheet,
                               const button_callback_t& callback, const std::wstring& working_directory,
                               zelui::drawbot::SupplierInterface* supplier, zelui::ui::UI_Node* parent);

}  // namespace zeladameve
