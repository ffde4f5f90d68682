#pragma once

#include "canvas_eve_client/EveClientRecordT.h"

#include <functional>

namespace tolvo {
inline namespace version_1 {

// The deferred actions of one layout: what is queued to hide views runs before
// the layout is evaluated again, what is queued to show views after it.
class eve_action_tree_t {
public:
    explicit eve_action_tree_t(std::function<void()> evaluate);
    eve_action_tree_t(const eve_action_tree_t&) = delete;
    eve_action_tree_t& operator=(const eve_action_tree_t&) = delete;

    eve_client_record_t& before_evaluation() noexcept { return *before_; }
    eve_client_record_t& after_evaluation() noexcept { return *after_; }

    // Does nothing while nothing is pending and neither child holds an action.
    // The tree may be destroyed by one of its own actions.
    void flush();

    eve_client_record_t root{0};
    bool pending = false;

private:
    eve_client_record_t* before_;
    eve_client_record_t* after_;
};

}  // namespace version_1
}  // namespace tolvo
