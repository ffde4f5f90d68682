#include "testing/RandomForest.h"

#include "SolverView.h"
#include "canvas_eve/EveErrors.h"
#include "support/TestDepth.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tolvo;
using namespace tolvo::testing;

namespace {

std::vector<place_data_t> placements(TestLayout& t) {
    std::vector<place_data_t> out;
    preOrder(t.eve.implementation().views(),
             [&](view_proxy_t& view, ViewIterator) { out.push_back(view.place); });
    return out;
}

// Random trees of every shape, deep chains among them, with hostile lengths,
// guides and gaps: each evaluation and layout gives a size or refuses a reverse
// child out of place, and guide solving stays within its bound.
TEST(RandomForests, EveryLayoutEndsWithASizeOrTheReverseError) {
    int sized = 0, refused = 0;
    const unsigned kSeeds = testing_support::testDepth(2000u, 20000u);
    for (unsigned seed = 0; seed != kSeeds; ++seed) {
        SCOPED_TRACE(seed);
        TestLayout t;
        RandomForest random(seed, true);
        const bool deep = seed % 500 == 7;
        const int views = deep ? 10000 : 1 + static_cast<int>(random.pick(60));
        random.build(t, views, deep);
        for (int round = 0; round != 3; ++round) {
            const long width = random.size(), height = random.size();
            try {
                if (round == 0)
                    t.evaluate(width, height);
                else
                    t.layout(width, height, round == 1 ? eve_t::evaluate_absolute : eve_t::evaluate_relative);
                ++sized;
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), error_text::kRightAlignBeforeOther);
                ++refused;
            }
            for (std::size_t rounds : t.eve.implementation().guideIterations())
                EXPECT_LE(rounds, static_cast<std::size_t>(views) + 1);
        }
    }
    EXPECT_GT(sized, 1000);
    EXPECT_GT(refused, 0);
}

// The invariants of a container at least its minimum: its children lie
// between its content start and end, and a filling child in a cross
// direction ends at the content end.
void checkContainers(TestLayout& t) {
    preOrder(t.eve.implementation().views(), [](view_proxy_t& c, ViewIterator at) {
        if (!isContainer(c)) return;
        for (int o : {kHorizontal, kVertical}) {
            if (c.place.slice[o].length < c.measured_length[o]) continue;
            const WideLength start = contentStart(c, o), end = contentEnd(c, o);
            forEachChild(at, [&](view_proxy_t& child) {
                const place_data_t::slice_t& p = child.place.slice[o];
                EXPECT_LE(start, p.position) << "orientation " << o;
                EXPECT_LE(WideLength{p.position} + p.length, end) << "orientation " << o;
                if (!isStacking(c, o) && alignmentOf(child, o) == AlignmentKind::Fill) {
                    EXPECT_EQ(WideLength{p.position} + p.length, end) << "orientation " << o;
                }
            });
        }
    });
}

TEST(RandomForests, ChildrenStayInsideTheirContainersAndLayoutsRepeat) {
    int checked = 0;
    const unsigned kSeeds = testing_support::testDepth(1500u, 15000u);
    for (unsigned seed = 0; seed != kSeeds; ++seed) {
        SCOPED_TRACE(seed);
        TestLayout t;
        RandomForest random(seed, false);
        random.build(t, 1 + static_cast<int>(random.pick(40)), false);
        const long width = random.size(), height = random.size();
        try {
            t.evaluate(width, height);
        } catch (const std::logic_error&) {
            continue;  // a reverse child out of place
        }
        checkContainers(t);
        const std::vector<place_data_t> first = placements(t);
        t.layout(width, height);
        EXPECT_EQ(placements(t), first);
        ++checked;
        if (HasFailure()) return;
    }
    EXPECT_GT(checked, 500);
}

}  // namespace
