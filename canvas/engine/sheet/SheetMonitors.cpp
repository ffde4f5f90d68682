/*
 * Attaches and detaches the monitors that an update calls. Each attach first shows the monitor the
 * cell's present state and only then registers it, so one that throws at that point is not
 * attached. Views and controllers are held by address and must outlive their attachment, whereas
 * state and contributing monitors are copied into slots and end through the returned connection.
 */
#include "SheetErrors.h"
#include "SheetImplementation.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace tolvo {
inline namespace version_1 {

using implementation_t = sheet_t::implementation_t;

namespace {

cell_t& require_monitored(const implementation_t::index_t& index, name_t name, const char* prefix) {
    cell_t* cell = find_cell(index, name);
    if (!cell) throw std::logic_error(prefix + std::string(name.c_str()));
    return *cell;
}

// Matches by address and drops only the earliest entry, so an item attached twice needs two
// removals, and one not attached is ignored. From first, second, first, removing first leaves
// second, first.
template <typename T>
void remove_first(std::vector<T*>& attached, T& item) {
    auto found = std::find(attached.begin(), attached.end(), &item);
    if (found != attached.end()) attached.erase(found);
}

}  // namespace

void implementation_t::monitor_value(name_t name, poly<view>& view) {
    cell_t& cell = require_monitored(output_index, name, error_text::monitor_nonexistent);
    view.display(cell.state.value);
    cell.views.push_back(&view);
}

void implementation_t::remove_monitor_value(name_t name, poly<view>& view) {
    remove_first(require_monitored(output_index, name, error_text::stop_monitoring_nonexistent).views, view);
}

void implementation_t::attach_controller(name_t name, poly<controller>& controller) {
    cell_t& cell = require_monitored(input_index, name, error_text::monitor_nonexistent);
    // Shows reported_enabled rather than enabled: report_enabled_states calls controllers only
    // when the two differ, so a change still pending reaches this controller along with the
    // others.
    controller.enable(cell.reported_enabled);
    cell.controllers.push_back(&controller);
}

void implementation_t::detach_controller(name_t name, poly<controller>& controller) {
    remove_first(require_monitored(input_index, name, error_text::stop_monitoring_nonexistent).controllers,
                 controller);
}

// Slots run only while update notifies; one that throws is noted there, so the
// other monitors still hear of the update.
sheet_t::connection_t implementation_t::monitor_state(name_t name, const monitor_invariant_t& monitor) {
    cell_t& cell = require_monitored(output_index, name, error_text::monitor_nonexistent);
    monitor(cell.invariant_ok);
    return cell.invariant_signal.connect(
        [this, monitor](bool ok) { guard_notification([&] { monitor(ok); }); });
}

sheet_t::connection_t implementation_t::monitor_contributing(name_t name, const dictionary_t& mark,
                                                             const monitor_contributing_t& monitor) {
    cell_t& cell = require_monitored(output_index, name, error_text::monitor_nonexistent);
    monitor(contributing_report(mark, cell.state.contributors));
    // The mark is copied into the slot, so each later report is made against that same mark, not
    // against the previous report.
    return cell.contributing_signal.connect([this, mark, monitor](const contributor_set_t& contributors) {
        guard_notification([&] { monitor(contributing_report(mark, contributors)); });
    });
}

}  // namespace version_1
}  // namespace tolvo
