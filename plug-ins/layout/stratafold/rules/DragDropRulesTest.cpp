#include "DragDropRules.h"

#include <gtest/gtest.h>

namespace stratafold {
namespace {

TEST(LayerReorder, AnchorsOnTheNearestUnmovedRowAboveTheDropAndChainsTheMovedLayers) {
    const std::vector<std::optional<std::size_t>> rows = {4, 3, std::nullopt, 2, 1};  // top row first
    struct Case {
        std::vector<std::size_t> dragged;
        std::size_t drop;
        std::optional<std::size_t> anchor;
    } const cases[] = {
        {{1}, 0, std::nullopt},  // to the very top
        {{1}, 1, 4},
        {{1}, 4, 2},
        {{2}, 5, 1},                // below the last row: under the last row's layer
        {{3}, 3, 4},                // the row above has no layer, the one above that moves
        {{4, 3}, 2, std::nullopt},  // every row above moves
        {{2}, 9, 1},                // past the end: after the last row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drop);
        EXPECT_EQ(reorderAnchor(rows, c.dragged, c.drop), c.anchor);
    }
    // Nothing goes under the layer at index 0.
    EXPECT_EQ(reorderAnchor({2, 1, 0}, {2}, 3), std::nullopt);
    EXPECT_EQ(reorderAnchor({2, 1, 0}, {2}, 2), 1u);

    EXPECT_EQ(planReorder({2, 0}, std::nullopt), (std::vector<LayerMove>{{2, std::nullopt}, {0, 2}}));
    EXPECT_EQ(planReorder({3, 1}, 0), (std::vector<LayerMove>{{3, 0}, {1, 3}}));
    EXPECT_TRUE(planReorder({}, 1).empty());
    EXPECT_STREQ(reorderSequenceKey(1), "Move Layer");
    EXPECT_STREQ(reorderSequenceKey(2), "Move Layers");
}

TEST(LayerSwitchRun, JudgesEveryLayerAgainstTheStateAtTheStart) {
    auto layer = [](bool visible, bool locked, bool user = true) {
        return LayerFacts{"L", visible, locked, user, true, 0};
    };
    // A hidden layer in the run stays hidden; a layer the panel does not list
    // is passed over.
    const std::vector<LayerFacts> layers = {layer(true, false), layer(false, true), layer(true, false, false),
                                            layer(true, true), layer(true, false)};
    struct Case {
        std::size_t from, to;
        bool sourceState, pencil;
        std::vector<std::size_t> run;
    } const cases[] = {
        {4, 0, true, false, {4, 3, 0}}, {0, 4, true, false, {0, 3, 4}}, {1, 1, false, false, {1}},
        {4, 1, false, true, {4}},       {3, 0, true, true, {3, 1}},     {0, 9, true, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        EXPECT_EQ(switchRun(layers, c.from, c.to, c.sourceState, c.pencil), c.run);
    }
}

TEST(LayerProxyDrop, HiddenOrLockedRowsTakeItOnlyWithCtrl) {
    const Modifiers none, ctrl{false, true, false};
    EXPECT_TRUE(proxyDropAllowed({"A", true, false}, none));
    EXPECT_FALSE(proxyDropAllowed({"A", false, false}, none));
    EXPECT_FALSE(proxyDropAllowed({"A", true, true}, none));
    EXPECT_TRUE(proxyDropAllowed({"A", false, true}, ctrl));
}

TEST(LayerCellClicks, ModifiersChooseWhatTheClickDoes) {
    EXPECT_EQ(cellClick({true, true, false}, 3), CellClick::HostDefault);
    EXPECT_EQ(cellClick({true, false, false}, 3), CellClick::OthersByKind);
    EXPECT_EQ(cellClick({true, false, false}, 1), CellClick::ToggleOwn);
    EXPECT_EQ(cellClick({false, false, true}, 3), CellClick::ToggleOwn);

    EXPECT_EQ(eyeClickKind(1, true), ShowHideLockKind::ShowAll);
    EXPECT_EQ(eyeClickKind(1, false), ShowHideLockKind::HideOthers);
    EXPECT_EQ(eyeClickKind(3, true), ShowHideLockKind::HideOthers);
    EXPECT_EQ(pencilClickKind(2, 3), ShowHideLockKind::UnlockAll);
    EXPECT_EQ(pencilClickKind(0, 3), ShowHideLockKind::LockOthers);
}

}  // namespace
}  // namespace stratafold
