/*
 * Builds a sheet from Adam text and keeps its record in the live session while the model lives.
 * The constructor parses into the record's sheet and then runs a first update; only a model that
 * passes both keeps its record, and failures of either step become canvas error codes. Later calls
 * reach the sheet through object_m, which the record's destructor sets to null, so they are
 * refused once the record is gone.
 */
#include "canvas_binding/DataModelT.h"

#include "DataModelImplementation.h"
#include "SessionImplementation.h"
#include "canvas_adam/AdamParser.h"
#include "canvas_binding/CanvasErrors.h"
#include "canvas_values/StreamErrorT.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>

namespace tolvo::tamsel_canvas::version_0 {

namespace {

session_t::implementation_t& live_session_state() {
    session_t* session = session_t::get_session();
    canvas_require(session != nullptr);
    return session->implementation();
}

// Shows the host each value its cell takes.
struct monitor_view_t {
    data_model_t* model;
    name_t cell;
    data_model_t::monitor_proc_t routine;
    void* data;

    void display(const any_regular_t& value) { routine(*model, cell, value, data); }
};

}  // namespace

data_model_t::implementation_t::implementation_t(data_model_t& model) : owner(&model) {
    live_session_state().records.push_back(this);
}

// This body runs before any member is destroyed, so the windows and players let go while the sheet
// still exists.
data_model_t::implementation_t::~implementation_t() {
    // A window destroyed here leaves this list through model_remove_window.
    const std::vector<HWND> shown = windows;
    for (HWND window : shown) DestroyWindow(window);
    // The list is emptied before the first release runs, so a release that touches it cannot
    // disturb the loop.
    const std::vector<player_entry_t> bound = std::exchange(players, {});
    for (const player_entry_t& player : bound) player.release();
    // Deleting the model after this deletes a null pointer, which does nothing.
    owner->object_m = nullptr;
    // The session may already be gone here, so it is tested for instead of required.
    if (session_t* session = session_t::get_session()) std::erase(session->implementation().records, this);
}

data_model_t::data_model_t(const char* text, unsigned long length, const dictionary_t&) {
    // Called only for its check that a session exists.
    live_session_state();
    canvas_require(text != nullptr || length == 0);
    // A constructor that throws never gets its destructor run, so the record belongs to this
    // pointer until everything has succeeded.
    auto record = std::make_unique<implementation_t>(*this);
    try {
        std::istringstream in(text ? std::string(text, length) : std::string());
        parse_adam(in, line_position_t(name_t("adam expression")), bind_adam_callback_suite(record->sheet));
    } catch (const stream_error_t&) {
        record.reset();
        throw_canvas_error(CanvasError::AdamParseFailed);
    } catch (...) {
        record.reset();
        throw_canvas_error(CanvasError::ModelFailed);
    }
    // Must be set before update(), which finds the sheet through it. If the update fails, the
    // record's destructor sets it back to null.
    object_m = record.get();
    try {
        update();
    } catch (...) {
        record.reset();
        throw_canvas_error(CanvasError::ModelFailed);
    }
    record.release();
}

data_model_t::~data_model_t() { delete object_m; }

namespace {

data_model_t::implementation_t& required(data_model_t::implementation_t* record) {
    canvas_require(record != nullptr);
    return *record;
}

}  // namespace

void data_model_t::set_cell_value(name_t cell, const any_regular_t& value) {
    required(object_m).sheet.set(cell, value);
}

// The sheet takes a range of names, so a single name is passed as a range of one.
void data_model_t::touch_cell(name_t cell) { required(object_m).sheet.touch(&cell, &cell + 1); }

void data_model_t::update() { required(object_m).sheet.update(); }

unsigned long data_model_t::monitor_cell_value(name_t cell, monitor_proc_t routine, void* data) {
    implementation_t& record = required(object_m);
    canvas_require(routine != nullptr);
    auto shown = std::make_unique<poly<view>>(monitor_view_t{this, cell, routine, data});
    // The view has its own heap allocation, so the reference given to the sheet stays good when
    // the monitors vector grows.
    poly<view>& monitor = *shown;
    record.monitors.push_back({cell, std::move(shown)});
    // Taken before the sheet shows the value: the routine may add monitors itself.
    const unsigned long id = static_cast<unsigned long>(record.monitors.size());
    // A refusal leaves the entry in place, so that no id is ever given twice.
    record.sheet.monitor_value(cell, monitor);
    return id;
}

void data_model_t::remove_monitor(unsigned long id) {
    implementation_t& record = required(object_m);
    // Ids start at 1, so id 1 is entry 0. A removed monitor keeps its entry with a null view,
    // which is how a second removal is noticed and refused.
    canvas_require(id != 0 && id <= record.monitors.size());
    implementation_t::monitor_entry_t& entry = record.monitors[id - 1];
    canvas_require(entry.view != nullptr);
    // The sheet has to let go of the view before the view is destroyed.
    record.sheet.remove_monitor_value(entry.cell, *entry.view);
    entry.view.reset();
}

}  // namespace tolvo::tamsel_canvas::version_0
