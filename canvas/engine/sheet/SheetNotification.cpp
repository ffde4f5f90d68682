#include "SheetImplementation.h"
#include "canvas_values/StillAttached.h"

namespace tolvo {
inline namespace version_1 {

using implementation_t = sheet_t::implementation_t;

namespace {

bool share_a_bit(const contributor_set_t& x, const contributor_set_t& y) noexcept {
    for (std::size_t i = 0; i != x.words().size(); ++i)
        if (x.words()[i] & y.words()[i]) return true;
    return false;
}

}  // namespace

// A monitor that throws does not keep the others from hearing of the update,
// nor the linked inputs and enabled states from moving on: the first failure
// is kept and leaves update once everything is done.
void implementation_t::guard_notification(const std::function<void()>& call) {
    try {
        call();
    } catch (...) {
        if (!notification_error_m) notification_error_m = std::current_exception();
    }
}

void implementation_t::notify(const contributor_set_t& failed) {
    for (const auto& entry : output_index) {
        cell_t& cell = *entry.second;
        const bool ok = !share_a_bit(failed, cell.state.contributors);
        if (ok != cell.invariant_ok) cell.invariant_signal(ok);
        cell.invariant_ok = ok;
        if (cell.dirty)
            for_each_still_attached(cell.views, [&](poly<view>* view) {
                guard_notification([&] { view->display(cell.state.value); });
            });
        if (!cell.contributing_signal.empty()) cell.contributing_signal(cell.state.contributors);
    }
}

void implementation_t::copy_linked_inputs() {
    for (const auto& entry : output_index) {
        cell_t* input = find_input(entry.first);
        if (input && input->linked) input->state.value = entry.second->state.value;
    }
}

void implementation_t::report_enabled_states() {
    for (const auto& entry : input_index) {
        cell_t& cell = *entry.second;
        if (cell.enabled == cell.reported_enabled) continue;
        cell.reported_enabled = cell.enabled;
        for_each_still_attached(cell.controllers, [&](poly<controller>* controller) {
            guard_notification([&] { controller->enable(cell.enabled); });
        });
    }
}

}  // namespace version_1
}  // namespace tolvo
