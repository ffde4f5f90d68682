/*
 * Builds one record with three entries, run in the order the constructor pushes them: a child for
 * actions before the evaluation, the evaluation itself, and a child for actions after it.
 */
#include "canvas_eve_client/EveActionTreeT.h"

#include <utility>

namespace tolvo {
inline namespace version_1 {

eve_action_tree_t::eve_action_tree_t(std::function<void()> evaluate)
    : before_(&eve_client_push_record(root)) {
    root.add(std::move(evaluate));
    after_ = &eve_client_push_record(root);
}

void eve_action_tree_t::flush() {
    if (!pending && before_->actions.empty() && after_->actions.empty()) return;
    // False means an action destroyed the record during the run, so pending is left untouched.
    if (root.run_queued()) pending = false;
}

}  // namespace version_1
}  // namespace tolvo
