/*
 * Checks the deletion plans against small hand-made layer lists, where targets and expected
 * results are indexes into the list. The tables cover the choice of alert and the unused layers;
 * separate tests cover deleting without asking and the plans that come out empty.
 */
#include "LayerDeletion.h"

#include "ids.h"

#include <gtest/gtest.h>

namespace stratafold {
namespace {

// Makes a visible, unlocked user layer, so that only its use and whether it may be deleted differ
// between cases.
LayerFacts used(std::string name, std::uint32_t usage, bool deletable = true) {
    return {std::move(name), true, false, true, deletable, usage};
}

// Targets 2 and 0 are both deleted, but only the guide layer holds anything, so one used layer is
// counted and the singular guide alert is expected.
TEST(DeleteLayers, AsksByWhatTheDeletedLayersHold) {
    const std::vector<LayerFacts> layers = {used("Empty", 0),
                                            used("Items", 1),
                                            used("Guides", kUsageRulerGuides),
                                            used("More guides", kUsageRulerGuides),
                                            used("Both", 3),
                                            used("Loaded", kUsagePlaceCursor),
                                            used("Fixed", 1, false)};
    struct Case {
        std::vector<std::size_t> targets;
        DeletePrompt prompt;
        std::string firstUsed;
        std::vector<std::size_t> deleted;
    } const cases[] = {
        {{0}, DeletePrompt::None, "", {0}},
        {{1}, DeletePrompt::OneLayer, "Items", {1}},
        {{2, 0}, DeletePrompt::OneGuideLayer, "Guides", {2, 0}},
        {{2, 3}, DeletePrompt::GuideLayers, "Guides", {2, 3}},
        {{1, 2}, DeletePrompt::MultiLayers, "Items", {1, 2}},
        // Once items, guides and two used layers were seen, the rest is not asked.
        {{4, 1, 5}, DeletePrompt::MultiLayers, "Both", {4, 1, 5}},
        {{5, 0}, DeletePrompt::PlaceCursorNeedsLayer, "Loaded", {}},
        // A layer that may not be deleted is neither deleted nor asked about.
        {{6, 0}, DeletePrompt::None, "", {0}},
    };
    for (const Case& c : cases) {
        // Reads the first target for the message, so each case in the table needs at least one.
        SCOPED_TRACE(testing::Message() << c.targets.size() << " targets, first " << c.targets[0]);
        // Six of the seven layers are deletable. No case has six targets, so the rule against
        // deleting every counted layer stays out of this test.
        const DeletionPlan plan = planDeleteLayers(layers, c.targets, 6, true);
        EXPECT_EQ(plan.prompt, c.prompt);
        EXPECT_EQ(plan.firstUsedName, c.firstUsed);
        EXPECT_EQ(plan.deleted, c.deleted);
    }
}

TEST(DeleteLayers, AltDeletesWithoutAsking) {
    // B holds the use that empties the plan when asking is on, so its staying in the result shows
    // that confirm false skips that rule. Two targets against a count of 3 keep clear of the early
    // return.
    const std::vector<LayerFacts> layers = {used("A", 1), used("B", kUsagePlaceCursor), used("C", 0)};
    const DeletionPlan plan = planDeleteLayers(layers, {0, 1}, 3, false);
    EXPECT_EQ(plan.prompt, DeletePrompt::None);
    EXPECT_EQ(plan.deleted, (std::vector<std::size_t>{0, 1}));
}

TEST(DeleteLayers, NothingWithoutTargetsWhenEveryLayerIsTargetedOrNoneMayGo) {
    const std::vector<LayerFacts> layers = {used("A", 0), used("B", 0), used("C", 0, false)};
    EXPECT_TRUE(planDeleteLayers(layers, {}, 2, true).deleted.empty());
    EXPECT_TRUE(planDeleteLayers(layers, {0, 1}, 2, true).deleted.empty());
    // One target against a count of 2 passes the early return; the plan is empty here because C
    // itself may not be deleted.
    EXPECT_TRUE(planDeleteLayers(layers, {2}, 2, true).deleted.empty());
    EXPECT_STREQ(promptKey(DeletePrompt::OneLayer), "DeleteOneLayer");
}

// In the first case A and B fill the allowance of two, so C stays although it is unused. In the
// second B is in use and skipped, which leaves room for C.
TEST(DeleteUnusedLayers, KeepsOneCountedLayerAndEveryUsedOne) {
    struct Case {
        std::vector<LayerFacts> layers;
        int deletableUserLayers;
        std::vector<std::size_t> deleted;
    } const cases[] = {
        {{used("A", 0), used("B", 0), used("C", 0)}, 3, {0, 1}},
        {{used("A", 0), used("B", 1), used("C", 0)}, 3, {0, 2}},
        {{used("A", 0)}, 1, {}},
        {{used("A", 0, false), used("B", 0), used("C", kUsageRulerGuides)}, 2, {1}},
        {{used("A", 0), {"Master", true, false, false, true, 0}, used("C", 0)}, 2, {0}},
    };
    for (const Case& c : cases) EXPECT_EQ(planDeleteUnused(c.layers, c.deletableUserLayers), c.deleted);
}

}  // namespace
}  // namespace stratafold
