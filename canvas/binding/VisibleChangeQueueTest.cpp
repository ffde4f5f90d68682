/*
 * Checks run order, re-entry and failure of the queue by letting actions append to a log string,
 * so the expected string is the run order. The fixture's evaluation action adds E, which makes the
 * number of evaluations visible too.
 */
#include "canvas_binding/eve/VisibleChangeQueue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using zeladameve::update_visible_changes;
using zeladameve::visible_change_queue_t;

namespace {

struct VisibleChangeQueue : ::testing::Test {
    std::string log;
    visible_change_queue_t queue{[this] { log += "E"; }};
};

TEST_F(VisibleChangeQueue, EmptyGroupsDoNotEvaluate) {
    update_visible_changes(queue);
    EXPECT_EQ(log, "");
}

TEST_F(VisibleChangeQueue, HidesThenEvaluatesOnceThenShowsAndEmptiesBothGroups) {
    queue.queue_show([this] { log += "S1"; });
    queue.queue_hide([this] { log += "H1"; });
    queue.queue_hide([this] { log += "H2"; });
    update_visible_changes(queue);
    EXPECT_EQ(log, "H1H2ES1");
    EXPECT_FALSE(queue.has_queued());
    update_visible_changes(queue);
    EXPECT_EQ(log, "H1H2ES1");
}

TEST_F(VisibleChangeQueue, StepAskedForFromInsideARunDoesNothingMore) {
    queue.queue_hide([this] {
        log += "H";
        queue.queue_show([this] { log += "late"; });
        // This nested call meets a run in progress and returns without a second E.
        update_visible_changes(queue);
    });
    update_visible_changes(queue);
    // One evaluation only; the show group, not reached yet, takes the new action.
    EXPECT_EQ(log, "HElate");
    EXPECT_FALSE(queue.has_queued());
}

TEST_F(VisibleChangeQueue, HideQueuedDuringARunWaitsForTheNextStep) {
    queue.queue_show([this] {
        log += "S";
        // The hide group has already run in this step, so h stays queued and the next step logs h,
        // then E.
        queue.queue_hide([this] { log += "h"; });
    });
    update_visible_changes(queue);
    EXPECT_EQ(log, "ES");
    EXPECT_TRUE(queue.has_queued());
    update_visible_changes(queue);
    EXPECT_EQ(log, "EShE");
}

TEST_F(VisibleChangeQueue, FailingActionKeepsItsGroupForTheNextStep) {
    int failures = 1;
    queue.queue_hide([this] { log += "H1"; });
    queue.queue_hide([this, &failures] {
        // The first call sees 1, drops it to 0 and throws; the second sees 0 and logs H2.
        if (failures-- > 0) throw std::runtime_error("hide failed");
        log += "H2";
    });
    queue.queue_show([this] { log += "S"; });
    EXPECT_THROW(update_visible_changes(queue), std::runtime_error);
    EXPECT_EQ(log, "H1");
    update_visible_changes(queue);
    // The group that failed is kept whole, so H1 runs again although it had succeeded. Hide
    // actions must therefore bear being repeated.
    EXPECT_EQ(log, "H1H1H2ES");
    EXPECT_FALSE(queue.has_queued());
}

}  // namespace
