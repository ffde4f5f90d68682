#pragma once

#include "canvas_eve_client/EveClientRecordT.h"

#include <functional>

namespace zeladameve {

// Orders the showing and hiding of optional views around one new layout pass:
// everything hidden goes first, then the layout is evaluated once, then
// everything shown appears in its new place.
class visible_change_queue_t {
public:
    using action_t = std::function<void()>;

    explicit visible_change_queue_t(action_t evaluate);
    visible_change_queue_t(const visible_change_queue_t&) = delete;
    visible_change_queue_t& operator=(const visible_change_queue_t&) = delete;

    void queue_hide(action_t action);
    void queue_show(action_t action);
    bool has_queued() const;

    // Hide group, evaluation, show group. A group forgets its actions once
    // they all ran; a failing action leaves its group (and those after it)
    // to run again next time. A run asked for while one is under way does
    // nothing: the outer run goes on, and what was queued meanwhile waits.
    void run_groups();

private:
    tolvo::eve_client_record_t groups_{0};
    tolvo::eve_client_record_t* hide_;
    tolvo::eve_client_record_t* show_;
};

// The only way the binding runs the queue: after every value shown and every
// user change, and only when something waits.
void update_visible_changes(visible_change_queue_t& queue);

}  // namespace zeladameve
