/*
 * Tests an arrangement view through the bounds its children end up with. The fixture puts one row
 * view in a root; a test adds sized nodes, changes something, forces another arrangement and
 * compares bounds, which are relative to each node's parent. The cases cover natural against
 * arranged sizes, hidden and removed members, separators, nested views and unknown kinds.
 */
#include "canvas_layout/UI_ArrangementView.h"

#include "canvas_controls/UI_Divider.h"
#include "testing/LayoutTesting.h"

#include <gtest/gtest.h>

#include <vector>

using namespace layout_testing;
using zelcore::arrange::GroupKind;
using zelcore::arrange::ISeparator;

namespace {

constexpr std::int32_t kind(GroupKind k) { return static_cast<std::int32_t>(k); }

// A root view holding one arrangement view that fills 400 by 300 from (10, 20).
class ArrangementViewTest : public ::testing::Test {
protected:
    ArrangementViewTest() {
        errors->throwOnReport = false;
        view = addNew<UI_ArrangementView>(*root);
        view->SetVisible(true);
        view->SetArrangementKind(kind(GroupKind::Row));
        view->SetBounds({10, 20, 400, 300});
    }

    // Changes the width from 400 to 401 and back, so the bounds really change each time and the
    // last arrangement runs at the original size.
    void arrangeAgain() {
        RectF bounds = view->GetBounds(true);
        bounds.width += 1;
        view->SetBounds(bounds);
        bounds.width -= 1;
        view->SetBounds(bounds);
    }

    // The view still owns the dividers found, so the pointers are good only while it keeps them as
    // children.
    std::vector<UI_Node*> dividers() const {
        std::vector<UI_Node*> found;
        for (const auto& child : view->Children())
            if (dynamic_cast<ISeparator*>(child.get())) found.push_back(child.get());
        return found;
    }

    // Declared before the root so that it is destroyed after it and is still in place while the
    // tree is torn down.
    core_testing::ScopedRecordingErrorManager errors;
    CountedRef<RootView> root = makeRoot();
    // Not owning; a test that removes the view from the root must stop using it.
    UI_ArrangementView* view = nullptr;
};

TEST_F(ArrangementViewTest, OwnerSizeIsNaturalAndArrangedSizeIsNot) {
    auto* node = addSized(*view, RectF{0, 0, 120, 30});
    arrangeAgain();
    EXPECT_EQ(node->GetBounds(true), (RectF{0, 0, 120, 30}));

    // Stretching gives it the whole width; that width is not taken as its own.
    node->SetLayoutConstraints(kRightFollowsRight);
    arrangeAgain();
    EXPECT_EQ(node->GetBounds(true).width, 400);
    node->SetLayoutConstraints(0);
    // The node is still 400 wide, exactly what the bridge placed, so the earlier natural width of
    // 120 survives the refresh.
    arrangeAgain();
    EXPECT_EQ(node->GetBounds(true).width, 120);

    // A size its owner gives it is.
    node->SetBounds({0, 0, 150, 30});
    // 150 differs from the 120 last placed, so it is taken as the new natural width.
    arrangeAgain();
    EXPECT_EQ(node->GetBounds(true), (RectF{0, 0, 150, 30}));
}

TEST_F(ArrangementViewTest, HiddenMembersTakeNoSpaceAndComeBack) {
    auto* first = addSized(*view, RectF{0, 0, 50, 20});
    auto* second = addSized(*view, RectF{0, 0, 60, 20});
    arrangeAgain();
    EXPECT_EQ(second->GetBounds(true).x, 50);

    first->SetVisible(false);
    // The hidden node is placed at 0 by 0. That equals the recorded placed size, so its natural 50
    // by 20 is kept for when it is shown again.
    arrangeAgain();
    EXPECT_EQ(second->GetBounds(true).x, 0);

    first->SetVisible(true);
    arrangeAgain();
    EXPECT_EQ(first->GetBounds(true), (RectF{0, 0, 50, 20}));
    EXPECT_EQ(second->GetBounds(true).x, 50);
}

TEST_F(ArrangementViewTest, SeparatorsLieBetweenMembersAndGoAway) {
    view->SetArrangementKind(kind(GroupKind::Column));
    view->SetVerticalSpacing(20);
    for (int i = 0; i < 3; ++i) addSized(*view, RectF{0, 0, 100, 20});
    view->SetHasSeparators(true);
    const auto lines = dividers();
    ASSERT_EQ(lines.size(), 2u);
    // Between items of a column: a 2-unit horizontal line in the middle of the gap.
    EXPECT_EQ(lines[0]->GetBounds(true), (RectF{0, 29, 100, 2}));
    EXPECT_EQ(lines[1]->GetBounds(true), (RectF{0, 69, 100, 2}));
    EXPECT_NE(dynamic_cast<UI_Divider*>(lines[0]), nullptr);

    view->SetHasSeparators(false);
    EXPECT_TRUE(dividers().empty());
    // Dividers are children of the view too, so a count of 3 shows that just the members remain.
    EXPECT_EQ(view->ChildCount(), 3);
}

TEST_F(ArrangementViewTest, SeparatorPlacementFollowsOrientation) {
    view->SetHasSeparators(true);
    addSized(*view, RectF{0, 0, 10, 10});
    addSized(*view, RectF{0, 0, 10, 10});
    const auto lines = dividers();
    ASSERT_EQ(lines.size(), 1u);
    auto* separator = dynamic_cast<ISeparator*>(lines[0]);
    struct Case {
        int orientation;
        RectF expected;
    };
    // The rectangle is in root coordinates; the view sits at (10, 20).
    for (const Case& c : {Case{1, {0, 9, 100, 2}}, Case{0, {49, 0, 2, 20}}}) {
        // Calls the separator directly, without the group. Subtracting the view's origin leaves
        // (0, 0, 100, 20); the line then starts at (20 - 2) / 2 = 9 down or (100 - 2) / 2 = 49
        // across.
        separator->Place(c.orientation, {10, 20, 100, 20});
        EXPECT_EQ(lines[0]->GetBounds(true), c.expected) << c.orientation;
    }
}

TEST_F(ArrangementViewTest, NestedViewIsArrangedByTheOuterRoot) {
    auto* leading = addSized(*view, RectF{0, 0, 70, 40});
    auto* inner = addNew<UI_ArrangementView>(*view);
    inner->SetVisible(true);
    inner->SetArrangementKind(kind(GroupKind::Column));
    auto* top = addSized(*inner, RectF{0, 0, 30, 10});
    auto* bottom = addSized(*inner, RectF{0, 0, 50, 15});
    arrangeAgain();

    EXPECT_EQ(leading->GetBounds(true), (RectF{0, 0, 70, 40}));
    const RectF innerBounds = inner->GetBounds(true);
    EXPECT_EQ(innerBounds.x, 70);
    EXPECT_EQ(innerBounds.y, 0);
    // The content needs the wider member's 50 and the summed heights 10 + 15 = 25. These are lower
    // bounds, as the test does not fix the exact size.
    EXPECT_GE(innerBounds.width, 50);
    EXPECT_GE(innerBounds.height, 25);
    EXPECT_EQ(top->GetBounds(true), (RectF{0, 0, 30, 10}));
    EXPECT_EQ(bottom->GetBounds(true), (RectF{0, 10, 50, 15}));
    // The view's 10 plus the inner view's 70: the nested offset is counted once.
    EXPECT_EQ(bottom->LocalToRootPoint({0, 0}).x, 10 + 70);
}

TEST_F(ArrangementViewTest, KindOutsideTheKnownOnesIsIgnored) {
    for (std::int32_t bad : {-1, 6, 7, 0x7fffffff}) {
        // Set again on each pass, so a bad value that took effect cannot carry over into the next
        // check.
        view->SetArrangementKind(kind(GroupKind::Column));
        view->SetArrangementKind(bad);
        EXPECT_EQ(view->kind(), kind(GroupKind::Column)) << bad;
    }
    // Stacking at 0 and 10 shows that the group itself still arranges a column, not just that the
    // reported kind is unchanged.
    auto* first = addSized(*view, RectF{0, 0, 30, 10});
    auto* second = addSized(*view, RectF{0, 0, 30, 10});
    arrangeAgain();
    EXPECT_EQ(first->GetBounds(true).y, 0);
    EXPECT_EQ(second->GetBounds(true).y, 10);
}

TEST_F(ArrangementViewTest, RemovedMembersLeaveTheArrangement) {
    auto* first = addSized(*view, RectF{0, 0, 30, 10});
    auto* second = addSized(*view, RectF{0, 0, 40, 10});
    arrangeAgain();
    // Keeps the removed node alive, so the arrangement has to drop it because it was removed, not
    // because it was destroyed. The second member then moves from 30 to 0.
    CountedRef<UI_Node> kept(first);
    view->RemoveChild(first);
    arrangeAgain();
    EXPECT_EQ(second->GetBounds(true).x, 0);
}

TEST_F(ArrangementViewTest, NestedViewOutlivesItsOuterView) {
    auto* inner = addNew<UI_ArrangementView>(*view);
    inner->SetVisible(true);
    addSized(*inner, RectF{0, 0, 30, 10});
    arrangeAgain();
    // Holds the inner view beyond the removal of the outer one, so that it can still be used
    // below.
    CountedRef<UI_Node> kept(inner);
    root->RemoveChild(view);
    view = nullptr;
    // The inner view must no longer reach the outer view's group.
    addSized(*inner, RectF{0, 0, 30, 10});
    EXPECT_EQ(inner->group()->parent(), nullptr);
}

}  // namespace
