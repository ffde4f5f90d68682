// Trees of every shape and awful sizes: arranging and rearranging them ends,
// within its passes, without crashing.
#include "canvas_core/arrange/Arrangeable.h"
#include "support/TestDepth.h"
#include "testing/ArrangeDoubles.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <random>
#include <vector>

namespace zelcore::arrange {
namespace {

using testing::TestHost;
using testing::TestLeaf;

// Builds one random tree and owns its leaves and hosts, while boxes lists them all without owning
// them. A group is added to that list after its children, so the root comes last. The generator is
// borrowed and must outlive the forest.
class RandomForest {
public:
    explicit RandomForest(std::mt19937& random) : random_(random) {}

    IArrangeable& box(int depth) {
        // Above depth 0 two boxes in three are groups; at depth 0 only leaves are made, which ends
        // the recursion.
        if (depth > 0 && pick(0, 2) > 0) return group(depth);
        float width = randomSize(), height = randomSize();
        leaves.push_back(std::make_unique<TestLeaf>(width, height));
        TestLeaf& leaf = *leaves.back();
        leaf.stretch(pick(0, 1), pick(0, 1));
        if (pick(0, 3) == 0) leaf.minimum(randomSize(), randomSize());
        if (pick(0, 3) == 0) leaf.margins(randomSize(), randomSize(), randomSize(), randomSize());
        boxes.push_back(&leaf);
        return leaf;
    }

    float randomSize() {
        // Two values of 3e38 already add up to more than a float can hold, so sums can reach
        // infinity even without the infinite entry.
        constexpr float kSizes[] = {0,
                                    1,
                                    10,
                                    37.5f,
                                    -5,
                                    1e30f,
                                    3e38f,
                                    std::numeric_limits<float>::quiet_NaN(),
                                    std::numeric_limits<float>::infinity()};
        if (pick(0, 2) == 0) return kSizes[pick(0, static_cast<int>(std::size(kSizes)) - 1)];
        return static_cast<float>(pick(0, 200));
    }

    // Both bounds are included, which is why picks of an index end at the size minus 1.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::vector<std::unique_ptr<TestLeaf>> leaves;
    std::vector<std::unique_ptr<TestHost>> hosts;
    std::vector<IArrangeable*> boxes;

private:
    IArrangeable& group(int depth) {
        hosts.push_back(std::make_unique<TestHost>(static_cast<GroupKind>(pick(0, 5))));
        // This reference stays valid while the recursion below adds more hosts, because the vector
        // may move its pointers but not the hosts they own.
        TestHost& host = *hosts.back();
        // The constructor was given a kind from 0 to 5, so a number outside that range here tests
        // an unknown kind on a host that already has a group.
        host.SetGroupKind(pick(-1, 7));
        host.separatorsOn = pick(0, 1);
        host.setSpacing(randomSize(), randomSize());
        host.setMargins(randomSize(), randomSize(), randomSize(), randomSize());
        host.setAlignment(pick(-1, 3), pick(-1, 3));
        // Groups at depth 1 hold only leaves and may have 7. A root at depth 3 therefore has at
        // most 4 * 4 * 7 = 112 leaves, and a count of 0 gives an empty group.
        int count = pick(0, depth > 1 ? 4 : 7);
        for (int i = 0; i < count; ++i) host.items.push_back(&box(depth - 1));
        boxes.push_back(&host.box());
        return host.box();
    }

    std::mt19937& random_;
};

std::size_t placements(const RandomForest& forest) {
    std::size_t count = 0;
    for (const auto& leaf : forest.leaves) count += leaf->placed.size();
    return count;
}

TEST(RandomTrees, ArrangeAndRearrangeEndWithinTheirPasses) {
    // A fixed seed, and one generator shared by all runs, so each run gets a different tree and a
    // failing one comes up again.
    std::mt19937 random(36036);
    std::size_t arranged = 0;
    const int kRuns = testing_support::testDepth(600, 30000);
    for (int run = 0; run < kRuns; ++run) {
        RandomForest forest(random);
        IArrangeable& root = forest.box(3);
        float size = forest.randomSize();
        Rect rect{forest.randomSize(), forest.randomSize(), forest.pick(0, 1) ? size : forest.randomSize(),
                  forest.randomSize()};
        root.Arrange(rect);
        // Each pass places every leaf at most once.
        std::size_t limit = IArrangeable::kMaxPasses * forest.leaves.size();
        std::size_t placed = placements(forest);
        ASSERT_LE(placed, limit) << "run " << run;
        arranged += placed > 0;
        for (int i = 0; i < 3; ++i) {
            // The list is never empty, since even a lone leaf adds itself, so the upper bound
            // cannot fall to -1.
            IArrangeable* box = forest.boxes[forest.pick(0, static_cast<int>(forest.boxes.size()) - 1)];
            box->Rearrange();
            std::size_t after = placements(forest);
            // Placements are running totals, so the difference is what this one Rearrange did,
            // whichever box it started from.
            ASSERT_LE(after - placed, limit) << "run " << run;
            placed = after;
        }
    }
    // More than one forest in ten places a leaf, so the checks above judged real work.
    EXPECT_GT(arranged, std::size_t(kRuns / 10));
}

}  // namespace
}  // namespace zelcore::arrange
