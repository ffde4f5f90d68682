// Deferred actions: queued order across children, one-shot records, removal
// by position, and actions that change their own record while it runs.

#include "canvas_eve_client/CleanupListT.h"
#include "canvas_eve_client/EveActionTreeT.h"
#include "canvas_eve_client/EveClientRecordT.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace tolvo;

namespace {

using position_t = eve_client_record_t::position_t;

// The returned function holds log by reference, so the string must outlive every record that holds
// the function.
std::function<void()> note(std::string& log, const char* text) {
    return [&log, text] { log += text; };
}

TEST(EveClientRecord, RunsActionsAndChildrenInQueuedOrder) {
    std::string log;
    eve_client_record_t record(0);
    record.add(note(log, "a"));
    eve_client_record_t& c = eve_client_push_record(record);
    c.add(note(log, "c1"));
    c.add(note(log, "c2"));
    record.add(note(log, "b"));
    // The markers read action, child, action: both actions of the child sit behind the single 1,
    // because they are queued in its own order vector.
    EXPECT_EQ(record.order, (std::vector<std::int32_t>{0, 1, 0}));
    EXPECT_EQ(c.one_shot, 1);

    record.run_queued();
    EXPECT_EQ(log, "ac1c2b");
    // The child is one-shot, its parent is not.
    record.run_queued();
    // The second run adds only "ab": the child's entry is still walked, but its own lists were
    // emptied by the first run.
    EXPECT_EQ(log, "ac1c2bab");
    EXPECT_TRUE(c.order.empty());
    EXPECT_EQ(record.actions.size(), 2u);
}

TEST(EveClientRecord, OneShotRecordsForgetWhatRan) {
    std::string log;
    eve_client_record_t once(1);
    once.add(note(log, "x"));
    // The nested record is erased from the parent after the run, so the reference returned here
    // must not be kept beyond it.
    eve_client_push_record(once).add(note(log, "y"));
    once.run_queued();
    once.run_queued();
    EXPECT_EQ(log, "xy");
    EXPECT_TRUE(once.actions.empty());
    EXPECT_TRUE(once.children.empty());
    EXPECT_TRUE(once.order.empty());
    // An empty record runs nothing, not even a bad function.
    once.run_queued();
    EXPECT_EQ(log, "xy");
}

// Markers of actions and children stay in place around a removed action.
TEST(EveClientRecord, RemovalTakesOutTheActionsOwnMarker) {
    struct Case {
        std::vector<std::int32_t> shape;  // what is queued, in order: 0 action, 1 child
        std::size_t removed;              // which action goes
        std::vector<std::int32_t> order;
        std::string log;
    };
    // In the first case action 1 owns the third marker of {0, 1, 0, 0}; erasing it leaves {0, 1,
    // 0} and the log "0C2". In the second, the same action owns the second marker of {0, 0, 1, 0},
    // which leaves the same order and log by another route.
    const Case cases[] = {
        {{0, 1, 0, 0}, 1, {0, 1, 0}, "0C2"},
        {{0, 0, 1, 0}, 1, {0, 1, 0}, "0C2"},
        {{1, 0, 0, 1, 0}, 0, {1, 0, 1, 0}, "C1C2"},
        {{0, 1, 0, 1, 0}, 2, {0, 1, 0, 1}, "0C1C"},
        {{0}, 0, {}, ""},
    };
    for (const Case& c : cases) {
        std::string log;
        eve_client_record_t record(0);
        std::vector<position_t> positions;
        static const char* const digits[] = {"0", "1", "2", "3"};
        for (std::int32_t kind : c.shape) {
            if (kind == 1) {
                eve_client_push_record(record).add(note(log, "C"));
                continue;
            }
            // The label is the action's index among actions alone, since children add nothing to
            // positions; it therefore matches the index in removed.
            positions.push_back(record.add(note(log, digits[positions.size()])));
        }
        record.remove(positions[c.removed]);
        EXPECT_EQ(record.order, c.order);
        record.run_queued();
        EXPECT_EQ(log, c.log);
    }
}

TEST(EveClientRecord, RemovedActionsAreFreedWithoutRunning) {
    auto counted = std::make_shared<int>(0);
    bool ran = false;
    eve_client_record_t record(0);
    const position_t position = record.add([counted, &ran] { ran = true; });
    // One count is the local pointer and the other the copy captured by the stored function;
    // removal must bring it back to 1 at once, without waiting for a run.
    EXPECT_EQ(counted.use_count(), 2);
    record.remove(position);
    EXPECT_EQ(counted.use_count(), 1);
    record.run_queued();
    EXPECT_FALSE(ran);
}

TEST(EveClientRecord, AFailingActionStopsTheWalkAndOneShotRecordsKeepTheirEntries) {
    std::string log;
    eve_client_record_t record(1);
    record.add(note(log, "a"));
    record.add([] { throw std::runtime_error("stop"); });
    record.add(note(log, "b"));
    EXPECT_THROW(record.run_queued(), std::runtime_error);
    EXPECT_EQ(log, "a");
    // The exception leaves before anything is forgotten, so even "a", which already ran, stays
    // queued and would run again.
    EXPECT_EQ(record.order.size(), 3u);

    eve_client_record_t empty_function(0);
    // An empty function is accepted and gets its marker; it fails only when the run calls it.
    empty_function.add({});
    EXPECT_THROW(empty_function.run_queued(), std::bad_function_call);
}

// A layout closed by one of its own deferred actions takes its flush out of
// the enclosing record while that record runs.
TEST(EveClientRecord, ActionsMayRemoveThemselvesOrLaterActionsWhileTheRecordRuns) {
    for (int one_shot : {0, 1}) {
        std::string log;
        eve_client_record_t record(one_shot);
        // Both are captured by reference because they get their values only after the lambda has
        // been made; they must be set before the run.
        position_t self, later;
        self = record.add([&] {
            log += "s";
            // The record is running, so both removals are only noted. The walk still reaches the
            // last action, finds its position among the noted ones and skips it.
            record.remove(self);
            record.remove(later);
        });
        record.add(note(log, "k"));
        later = record.add(note(log, "l"));
        record.run_queued();
        EXPECT_EQ(log, "sk");
        // A lasting record keeps just "k". A one-shot record loses two entries to the removals and
        // forgets the third because it ran, so the counts of what to forget must not include the
        // removed two.
        EXPECT_EQ(record.actions.size(), one_shot ? 0u : 1u) << one_shot;
        EXPECT_EQ(record.order.size(), one_shot ? 0u : 1u) << one_shot;
        record.run_queued();
        EXPECT_EQ(log, one_shot ? "sk" : "skk") << one_shot;
    }
}

TEST(EveClientRecord, AnActionMayDestroyTheRecordItRunsFrom) {
    for (int one_shot : {0, 1}) {
        std::string log;
        auto outer = std::make_unique<eve_client_record_t>(one_shot);
        eve_client_record_t& inner = eve_client_push_record(*outer);
        // Destroying the outer record also destroys the inner one that is running this action, so
        // both levels of the walk have to stop without reading their members.
        inner.add([&] {
            log += "x";
            outer.reset();
        });
        inner.add(note(log, "never"));
        outer->add(note(log, "never"));
        eve_client_record_t& outer_ref = *outer;
        // The inner run returns false first; the outer one then finds its own flag down and passes
        // false on to the caller.
        EXPECT_FALSE(outer_ref.run_queued());
        EXPECT_EQ(log, "x");
        EXPECT_FALSE(outer);
    }
    eve_client_record_t kept(1);
    kept.add([] {});
    // True tells that the record still exists, not that something ran: the second call finds the
    // one-shot record empty and returns true as well.
    EXPECT_TRUE(kept.run_queued());
    EXPECT_TRUE(kept.run_queued());
}

TEST(EveClientRecord, WhatIsQueuedDuringARunWaitsForTheNext) {
    std::string log;
    eve_client_record_t record(1);
    record.add([&] {
        log += "a";
        // The new marker lies past the count of 1 taken when the run began, so the walk ends
        // before it and only the first marker is forgotten.
        record.add(note(log, "b"));
        record.run_queued();  // from inside: nothing
    });
    record.run_queued();
    EXPECT_EQ(log, "a");
    EXPECT_EQ(record.order, (std::vector<std::int32_t>{0}));
    record.run_queued();
    EXPECT_EQ(log, "ab");
}

TEST(CleanupList, RunsEveryFunctionInOrderWhenItGoes) {
    std::string log;
    {
        cleanup_list_t list;
        list.add(note(log, "1"));
        // Neither this empty function nor the throwing one after it may keep "2" from running.
        list.add({});
        list.add([] { throw std::runtime_error("freed badly"); });
        list.add(note(log, "2"));
        EXPECT_EQ(log, "");
    }
    EXPECT_EQ(log, "12");
}

TEST(EveActionTree, HidesBeforeAndShowsAfterTheEvaluation) {
    std::string log;
    eve_action_tree_t tree(note(log, "E"));
    // Nothing is pending and both child records are empty, so the evaluation is not run.
    tree.flush();
    EXPECT_EQ(log, "");
    // Queued in the opposite order to show that the place in the tree, not the time of adding,
    // decides what runs first.
    tree.after_evaluation().add(note(log, "show"));
    tree.before_evaluation().add(note(log, "hide"));
    tree.flush();
    EXPECT_EQ(log, "hideEshow");
    // The first flush emptied both one-shot children, so there is no reason left to evaluate,
    // although the evaluation itself stays in the root.
    tree.flush();
    EXPECT_EQ(log, "hideEshow");
    // The flag alone is enough to cause an evaluation, and a completed run clears it.
    tree.pending = true;
    tree.flush();
    EXPECT_EQ(log, "hideEshowE");
    EXPECT_FALSE(tree.pending);
}

}  // namespace
