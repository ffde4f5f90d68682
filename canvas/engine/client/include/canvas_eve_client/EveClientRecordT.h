#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <vector>

namespace tolvo {
inline namespace version_1 {

// One node of an ordered tree of deferred actions: actions and child records
// run in the order they were queued. A one-shot record forgets what ran.
class eve_client_record_t {
public:
    using function_t = std::function<void()>;
    using position_t = std::list<function_t>::iterator;

    static constexpr std::int32_t kActionMarker = 0;
    static constexpr std::int32_t kChildMarker = 1;

    explicit eve_client_record_t(std::int32_t one_shot) : one_shot(one_shot) {}
    eve_client_record_t(const eve_client_record_t&) = delete;
    eve_client_record_t& operator=(const eve_client_record_t&) = delete;
    ~eve_client_record_t() { *alive_ = false; }

    // Queues a function; its position removes it again.
    position_t add(function_t function);
    // Unlinks and frees the action without running it. During a run of this
    // record the action is only marked, and goes when the run ends.
    void remove(position_t position);

    // Runs actions and children in queued order. An action that throws stops
    // the walk, and a one-shot record then keeps all its entries. What is
    // queued while the record runs waits for the next run; a run asked for
    // from inside a run of the same record does nothing, since the outer
    // walk goes on. An action may destroy the record it runs from (a layout
    // closed by its own deferred action): the walk then stops at once and the
    // answer is false.
    bool run_queued();

    const std::int32_t one_shot;
    std::list<function_t> actions;
    std::list<eve_client_record_t> children;
    std::vector<std::int32_t> order;

private:
    void forget_first(std::size_t markers, std::size_t ran_actions, std::size_t ran_children);
    void finish_removals();

    bool running_ = false;
    std::vector<position_t> removed_while_running_;
    // Held by each run under way, which reads it after every step.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// Queues a new one-shot child record and returns it.
eve_client_record_t& eve_client_push_record(eve_client_record_t& record);

}  // namespace version_1
}  // namespace tolvo
