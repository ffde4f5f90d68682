// Trees of every shape and awful sizes: arranging and rearranging them ends,
// within its passes, without crashing.
#include "canvas_core/arrange/Arrangeable.h"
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

class RandomForest {
public:
    explicit RandomForest(std::mt19937& random) : random_(random) {}

    IArrangeable& Box(int depth) {
        if (depth > 0 && Pick(0, 2) > 0) return Group(depth);
        float width = Size(), height = Size();
        leaves.push_back(std::make_unique<TestLeaf>(width, height));
        TestLeaf& leaf = *leaves.back();
        leaf.Stretch(Pick(0, 1), Pick(0, 1));
        if (Pick(0, 3) == 0) leaf.Minimum(Size(), Size());
        if (Pick(0, 3) == 0) leaf.Margins(Size(), Size(), Size(), Size());
        boxes.push_back(&leaf);
        return leaf;
    }

    float Size() {
        constexpr float kSizes[] = {0,
                                    1,
                                    10,
                                    37.5f,
                                    -5,
                                    1e30f,
                                    3e38f,
                                    std::numeric_limits<float>::quiet_NaN(),
                                    std::numeric_limits<float>::infinity()};
        if (Pick(0, 2) == 0) return kSizes[Pick(0, static_cast<int>(std::size(kSizes)) - 1)];
        return static_cast<float>(Pick(0, 200));
    }

    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    std::vector<std::unique_ptr<TestLeaf>> leaves;
    std::vector<std::unique_ptr<TestHost>> hosts;
    std::vector<IArrangeable*> boxes;

private:
    IArrangeable& Group(int depth) {
        hosts.push_back(std::make_unique<TestHost>(static_cast<GroupKind>(Pick(0, 5))));
        TestHost& host = *hosts.back();
        host.SetGroupKind(Pick(-1, 7));
        host.separatorsOn = Pick(0, 1);
        host.SetSpacing(Size(), Size());
        host.SetMargins(Size(), Size(), Size(), Size());
        host.SetAlignment(Pick(-1, 3), Pick(-1, 3));
        int count = Pick(0, depth > 1 ? 4 : 7);
        for (int i = 0; i < count; ++i) host.items.push_back(&Box(depth - 1));
        boxes.push_back(&host.Box());
        return host.Box();
    }

    std::mt19937& random_;
};

std::size_t Placements(const RandomForest& forest) {
    std::size_t count = 0;
    for (const auto& leaf : forest.leaves) count += leaf->placed.size();
    return count;
}

TEST(RandomTrees, ArrangeAndRearrangeEndWithinTheirPasses) {
    std::mt19937 random(36036);
    std::size_t arranged = 0;
    for (int run = 0; run < 3000; ++run) {
        RandomForest forest(random);
        IArrangeable& root = forest.Box(3);
        float size = forest.Size();
        Rect rect{forest.Size(), forest.Size(), forest.Pick(0, 1) ? size : forest.Size(), forest.Size()};
        root.Arrange(rect);
        // Each pass places every leaf at most once.
        std::size_t limit = IArrangeable::kMaxPasses * forest.leaves.size();
        std::size_t placed = Placements(forest);
        ASSERT_LE(placed, limit) << "run " << run;
        arranged += placed > 0;
        for (int i = 0; i < 3; ++i) {
            IArrangeable* box = forest.boxes[forest.Pick(0, static_cast<int>(forest.boxes.size()) - 1)];
            box->Rearrange();
            std::size_t after = Placements(forest);
            ASSERT_LE(after - placed, limit) << "run " << run;
            placed = after;
        }
    }
    EXPECT_GT(arranged, 300u);
}

}  // namespace
}  // namespace zelcore::arrange
