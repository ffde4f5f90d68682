/*
 * Keeps deferred actions and nested records in two lists, with a vector of markers telling how the
 * two interleave. A run walks the markers and takes the next entry from the matching list, so
 * markers and entries must be added and removed together. Changes made during a run are held back:
 * additions land past the marker count taken at the start, and removals wait until the walk ends.
 */
#include "canvas_eve_client/EveClientRecordT.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tolvo {
inline namespace version_1 {

namespace {

// The place in order of the marker of the n-th action.
std::vector<std::int32_t>::iterator action_marker(std::vector<std::int32_t>& order, std::size_t n) {
    // The loop has no end check, so n must be below the number of action markers; in {0, 1, 0}, n
    // = 1 gives the third marker.
    auto marker = order.begin();
    for (;; ++marker) {
        if (*marker != eve_client_record_t::kActionMarker) continue;
        if (n == 0) return marker;
        --n;
    }
}

}  // namespace

eve_client_record_t::position_t eve_client_record_t::add(function_t function) {
    order.push_back(kActionMarker);
    return actions.insert(actions.end(), std::move(function));
}

void eve_client_record_t::remove(position_t position) {
    if (running_) {
        removed_while_running_.push_back(position);
        return;
    }
    // The marker goes first, because its index is counted from a position that must still be in
    // the list.
    order.erase(action_marker(order, std::distance(actions.begin(), position)));
    actions.erase(position);
}

bool eve_client_record_t::run_queued() {
    if (order.empty() || running_) return true;
    // This copy outlives the record, so the flag can still be read after an action destroys it.
    const std::shared_ptr<bool> alive = alive_;
    running_ = true;
    std::size_t markers = order.size();
    std::size_t ran_actions = 0;
    std::size_t ran_children = 0;
    auto action = actions.begin();
    auto child = children.begin();
    try {
        for (std::size_t i = 0; i != markers; ++i) {
            if (order[i] == kChildMarker) {
                eve_client_record_t& record = *child++;
                ++ran_children;
                // A child's false stops this walk only if this record went too.
                if (!record.run_queued() && !*alive) return false;
                continue;
            }
            const position_t current = action++;
            ++ran_actions;
            if (std::find(removed_while_running_.begin(), removed_while_running_.end(), current) !=
                removed_while_running_.end())
                continue;
            // A copy runs, so that the action may remove itself.
            function_t running = *current;
            running();
            if (!*alive) return false;
        }
    } catch (...) {
        if (!*alive) throw;
        running_ = false;
        finish_removals();
        throw;
    }
    running_ = false;
    if (one_shot == 0) {
        finish_removals();
        return true;
    }
    // Removed entries that ran or were skipped leave the counts of what ran.
    const std::size_t walked = ran_actions;
    // With three actions, the first and third removed, both counts drop from 3 to 1. An action
    // added during the run lies at or past walked and was never counted.
    for (position_t removed : removed_while_running_) {
        if (static_cast<std::size_t>(std::distance(actions.begin(), removed)) >= walked) continue;
        --ran_actions;
        --markers;
    }
    finish_removals();
    forget_first(markers, ran_actions, ran_children);
    return true;
}

void eve_client_record_t::forget_first(std::size_t markers, std::size_t ran_actions,
                                       std::size_t ran_children) {
    order.erase(order.begin(), order.begin() + markers);
    actions.erase(actions.begin(), std::next(actions.begin(), ran_actions));
    children.erase(children.begin(), std::next(children.begin(), ran_children));
}

void eve_client_record_t::finish_removals() {
    // running_ must be false by now, or remove would queue the positions again instead of erasing
    // them.
    std::vector<position_t> removed = std::move(removed_while_running_);
    removed_while_running_.clear();
    for (position_t position : removed) remove(position);
}

eve_client_record_t& eve_client_push_record(eve_client_record_t& record) {
    record.order.push_back(eve_client_record_t::kChildMarker);
    return record.children.emplace_back(1);
}

}  // namespace version_1
}  // namespace tolvo
