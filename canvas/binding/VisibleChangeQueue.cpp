/*
 * Runs queued hide actions, then one evaluation, then queued show actions; update_visible_changes
 * starts a run only when a hide or a show is waiting.
 */
#include "canvas_binding/eve/VisibleChangeQueue.h"

#include <utility>

namespace zeladameve {

visible_change_queue_t::visible_change_queue_t(action_t evaluate) {
    // The order of these three statements sets the run order: hides, evaluation, shows.
    hide_ = &tolvo::eve_client_push_record(groups_);
    groups_.add(std::move(evaluate));
    show_ = &tolvo::eve_client_push_record(groups_);
}

void visible_change_queue_t::queue_hide(action_t action) { hide_->add(std::move(action)); }

void visible_change_queue_t::queue_show(action_t action) { show_->add(std::move(action)); }

bool visible_change_queue_t::has_queued() const { return !hide_->order.empty() || !show_->order.empty(); }

void visible_change_queue_t::run_groups() { groups_.run_queued(); }

void update_visible_changes(visible_change_queue_t& queue) {
    if (queue.has_queued()) queue.run_groups();
}

}  // namespace zeladameve
