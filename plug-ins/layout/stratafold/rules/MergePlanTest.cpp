/*
 * Checks planMerge on six layers, comparing both the order of the merges and the layers deleted
 * afterwards.
 */
#include "MergePlan.h"

#include <gtest/gtest.h>

namespace stratafold {
namespace {

// In the first case 5 and then 4 go to the front and 0 to the end, giving 4, 5, 0, while the
// deletions come out in ascending order.
TEST(MergeLayers, MergesAboveFirstBelowLastAndDeletesTheOthers) {
    std::vector<LayerFacts> layers(6);
    layers[1].deletable = false;
    struct Case {
        std::vector<std::size_t> targets;  // rows top first: descending indices
        std::size_t destination;
        std::vector<std::size_t> merged, deleted;
    } const cases[] = {
        {{5, 4, 2, 0}, 2, {4, 5, 0}, {0, 4, 5}},
        {{3, 2}, 3, {2}, {2}},
        {{4, 1, 0}, 0, {1, 4}, {4}},  // 1 may not be deleted: merged, kept
        {{2}, 2, {}, {}},
        {{}, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "destination " << c.destination);
        const MergePlan plan = planMerge(layers, c.targets, c.destination);
        EXPECT_EQ(plan.merged, c.merged);
        EXPECT_EQ(plan.deleted, c.deleted);
    }
}

}  // namespace
}  // namespace stratafold
