/*
 * Checks first which kind the entries offer and then which commands a kind produces. The kind
 * cases vary the summary and the two counts, running show and lock side by side because both
 * follow the same rule. The plan cases share one list of four layers and compare complete command
 * lists, so order, index, command and value all count.
 */
#include "ShowHideLock.h"

#include <gtest/gtest.h>

namespace stratafold {
namespace {

// Fills LayerFacts by position: name, visible, locked, user layer, deletable, usage. The plan
// reads just the three that are parameters here.
LayerFacts layer(bool visible, bool locked, bool user = true) {
    return {"L", visible, locked, user, true, 0};
}

// The single-layer case gives Hide All rather than Hide Others, since one target out of one layer
// is already all of them.
TEST(ShowHideLockKinds, FollowWhatIsHiddenAndHowManyLayersAreTargets) {
    struct Case {
        SwitchSummary summary;
        int userLayers, targets;
        ShowHideLockKind show, lock;
    } const cases[] = {
        {{true, false}, 3, 1, ShowHideLockKind::ShowAll, ShowHideLockKind::UnlockAll},
        {{true, true}, 3, 3, ShowHideLockKind::ShowAll, ShowHideLockKind::UnlockAll},
        {{false, false}, 3, 1, ShowHideLockKind::HideOthers, ShowHideLockKind::LockOthers},
        {{false, false}, 3, 3, ShowHideLockKind::HideAll, ShowHideLockKind::LockAll},
        // A hidden layer the panel does not list keeps "all" from being all.
        {{false, true}, 3, 3, ShowHideLockKind::HideOthers, ShowHideLockKind::LockOthers},
        {{false, false}, 1, 1, ShowHideLockKind::HideAll, ShowHideLockKind::LockAll},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.userLayers << " layers, " << c.targets << " targets");
        EXPECT_EQ(showKind(c.summary, c.userLayers, c.targets), c.show);
        EXPECT_EQ(lockKind(c.summary, c.userLayers, c.targets), c.lock);
    }
    EXPECT_STREQ(entryKey(ShowHideLockKind::HideAll), "Hide All Layers");
    EXPECT_STREQ(sequenceKey(ShowHideLockKind::HideAll), "Hide All");
}

// Layer 3 is hidden but absent from the Show All result because it is no user layer. For Lock
// Others with target 2, layer 0 gets locked, layer 1 is locked already and needs no command, and
// the target is unlocked.
TEST(ShowHideLockPlan, TouchesOnlyUserLayersThatChangeInListOrder) {
    // Index 0 is the bottom layer; 3 is not a user layer.
    const std::vector<LayerFacts> layers = {layer(true, false), layer(false, true), layer(true, true),
                                            layer(false, false, false)};
    using K = ShowHideLockKind;
    struct Case {
        K kind;
        std::optional<std::size_t> target;
        std::vector<LayerSwitch> expected;
    } const cases[] = {
        {K::ShowAll, std::nullopt, {{1, kShowLayerCmdBoss, true}}},
        {K::HideAll, std::nullopt, {{0, kShowLayerCmdBoss, false}, {2, kShowLayerCmdBoss, false}}},
        // The hidden target is shown, every other visible layer hidden.
        {K::HideOthers,
         1,
         {{0, kShowLayerCmdBoss, false}, {1, kShowLayerCmdBoss, true}, {2, kShowLayerCmdBoss, false}}},
        {K::HideOthers, 0, {{2, kShowLayerCmdBoss, false}}},
        {K::UnlockAll, std::nullopt, {{1, kLockLayerCmdBoss, false}, {2, kLockLayerCmdBoss, false}}},
        {K::LockAll, std::nullopt, {{0, kLockLayerCmdBoss, true}}},
        {K::LockOthers, 2, {{0, kLockLayerCmdBoss, true}, {2, kLockLayerCmdBoss, false}}},
    };
    for (const Case& c : cases) {
        // The sequence name labels a failure; the two Hide Others cases share it and differ by
        // target.
        SCOPED_TRACE(sequenceKey(c.kind));
        EXPECT_EQ(planShowHideLock(layers, c.target, c.kind), c.expected);
    }
}

// Covers both ways to an empty plan: a layer that already has the wanted value, and a list without
// layers.
TEST(ShowHideLockPlan, NothingToChangeMakesAnEmptyPlan) {
    EXPECT_TRUE(planShowHideLock({layer(true, false)}, std::nullopt, ShowHideLockKind::ShowAll).empty());
    EXPECT_TRUE(planShowHideLock({}, std::nullopt, ShowHideLockKind::LockAll).empty());
}

}  // namespace
}  // namespace stratafold
