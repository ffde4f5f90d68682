/*
 * Checks how a view reports its changes to the root above it and how it lays out its children. The
 * recording root collects the rectangles that reach it, while recording views collect notification
 * kinds and count resizes. Tests compare these logs after a step, and clear them where setting up
 * may already have written something. The layout tests resize a parent twice, since the first
 * resize moves nothing.
 */
#include "canvas_nodes/UI_SubView.h"
#include "testing/RecordingRootNode.h"

#include <gtest/gtest.h>

namespace {

using namespace zelui::ui;
using nodes_testing::makeView;
using nodes_testing::RecordingRootNode;
using nodes_testing::RecordingView;

// Both logs are emptied after attaching, so a test sees what its own calls cause. The view covers
// x 10 to 40 and y 20 to 60 of the root.
struct ViewInRoot : ::testing::Test {
    CountedRef<RecordingRootNode> root{new RecordingRootNode};
    CountedRef<RecordingView> view = makeView({10, 20, 30, 40});
    void SetUp() override {
        root->AddChild(view.get());
        root->invalidated.clear();
        view->notifications.clear();
    }
};

TEST(SubViewConstruction, StartsHiddenEmptyAndUnconstrained) {
    CountedRef<UI_SubView> view(new UI_SubView);
    EXPECT_EQ(view->GetViewFlags(), 0);
    EXPECT_EQ(view->GetLayoutConstraints(), 0);
    EXPECT_EQ(view->GetBounds(true), RectF{});
    EXPECT_EQ(view->GetContentTransform(), ScaleOffsetMatrix(true));
    EXPECT_FALSE(view->IsVisible());
    EXPECT_EQ(view->GetIndex(), -1);
    EXPECT_EQ(view->GetName(), "UI_SubView");
}

TEST_F(ViewInRoot, AttachingAndDetachingTellTheWholeSubtreeAndTakeTheSuppliersParent) {
    CountedRef<RecordingView> child = makeView({0, 0, 5, 5});
    child->notifications.clear();
    view->AddChild(child.get());
    EXPECT_EQ(child->notifications, (std::vector<int>{kNotifyAttachment}));
    child->notifications.clear();
    // The child stays inside the view, yet it hears of the detachment too and loses its supplier.
    root->RemoveChild(view.get());
    EXPECT_EQ(view->notifications, (std::vector<int>{kNotifyAttachment}));
    EXPECT_EQ(child->notifications, (std::vector<int>{kNotifyAttachment}))
        << "parent first, then the children";
    EXPECT_EQ(child->GetSupplier(), nullptr);
}

TEST_F(ViewInRoot, VisibilityInvalidatesTheAreaItLeavesOrTakesAndNotifies) {
    view->SetVisible(false);
    // The repeated call must add neither a rectangle nor a notification.
    view->SetVisible(false);
    EXPECT_EQ(root->invalidated, (std::vector<RectL>{{10, 20, 30, 40}}));
    view->SetVisible(true);
    EXPECT_EQ(root->invalidated, (std::vector<RectL>{{10, 20, 30, 40}, {10, 20, 30, 40}}));
    EXPECT_EQ(view->notifications, (std::vector<int>{kNotifyVisibility, kNotifyVisibility}));
}

// The rectangle passed in is in the view's own coordinates. {25, -5, 10, 10} is cut to {25, 0, 5,
// 5} by the 30 x 40 view and lands at {35, 20, 5, 5} in the root. With bounds {10.5, 20.25, 5, 5}
// the far edges 15.5 and 25.25 go up to 16 and 26 and the near ones down to 10 and 20, hence 6 x
// 6.
TEST_F(ViewInRoot, InvalidationIsClippedToTheViewAndRoundedOutward) {
    struct Case {
        const char* what;
        RectF bounds;
        bool hasRect;
        RectL rect;
        std::vector<RectL> expected;
    };
    const Case cases[] = {
        {"whole view", {10, 20, 30, 40}, false, {}, {{10, 20, 30, 40}}},
        {"part of it", {10, 20, 30, 40}, true, {5, 5, 10, 10}, {{15, 25, 10, 10}}},
        {"clipped to the view", {10, 20, 30, 40}, true, {25, -5, 10, 10}, {{35, 20, 5, 5}}},
        {"outside the view", {10, 20, 30, 40}, true, {40, 0, 10, 10}, {}},
        {"fractional position", {10.5f, 20.25f, 5, 5}, false, {}, {{10, 20, 6, 6}}},
        {"zero width", {10, 20, 0, 40}, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view->SetBounds(c.bounds);
        // Changing the bounds invalidates too, so the log is cleared before the call under test.
        root->invalidated.clear();
        view->Invalidate(c.hasRect ? &c.rect : nullptr);
        EXPECT_EQ(root->invalidated, c.expected);
    }
}

TEST_F(ViewInRoot, InvalidationClimbsThroughContentTransforms) {
    CountedRef<RecordingView> child = makeView({2, 3, 4, 5});
    view->AddChild(child.get());
    // The offset comes first and the scale second: content x 2 becomes 2 * 2 + 1 = 5.
    view->SetContentTransform({1, 1, 2, 2});
    root->invalidated.clear();
    child->Invalidate(nullptr);
    // child {2, 3, 4, 5} in content -> {5, 7, 8, 10} in the view -> offset by the view's position.
    EXPECT_EQ(root->invalidated, (std::vector<RectL>{{15, 27, 8, 10}}));
    child->Update(true);
    EXPECT_EQ(root->updates, 1);
}

TEST_F(ViewInRoot, DetachedOrHiddenViewsInvalidateNothing) {
    CountedRef<RecordingView> detached = makeView({0, 0, 10, 10});
    detached->Invalidate(nullptr);
    view->SetVisible(false);
    // Hiding has just invalidated the area the view left, which must not count here.
    root->invalidated.clear();
    view->Invalidate(nullptr);
    EXPECT_TRUE(root->invalidated.empty());
}

TEST_F(ViewInRoot, SetBoundsWithTheSameBoundsDoesNothing) {
    const int resized = view->resized;
    view->SetBounds({10, 20, 30, 40});
    EXPECT_TRUE(root->invalidated.empty());
    EXPECT_EQ(view->resized, resized);
    EXPECT_TRUE(view->notifications.empty());

    view->SetBounds({0, 0, 5, 5});
    // A move repaints where the view was and then where it is now.
    EXPECT_EQ(root->invalidated, (std::vector<RectL>{{10, 20, 30, 40}, {0, 0, 5, 5}}));
    EXPECT_EQ(view->resized, resized + 1);
    EXPECT_EQ(view->notifications, (std::vector<int>{kNotifyGeometry}));
    EXPECT_EQ(view->GetBounds(false), (RectF{0, 0, 5, 5}));
    EXPECT_EQ(view->GetBounds(true), (RectF{0, 0, 5, 5}));
}

TEST(SubViewLayout, FirstResizeMovesNothingThenChildrenFollowTheirEdges) {
    struct Case {
        const char* what;
        std::uint8_t constraints;
        RectF before, after;
    };
    // The parent goes from 10 x 10 to 15 x 12 on the second resize.
    const Case cases[] = {
        {"no constraints", 0, {5, 5, 3, 3}, {5, 5, 3, 3}},
        {"centred horizontally", kCentreHorizontally, {0, 0, 10, 3}, {2, 0, 10, 3}},
        {"centred vertically", kCentreVertically, {0, 1, 3, 5}, {0, 3, 3, 5}},
        {"moves with the right edge", kLeftFollowsRight | kRightFollowsRight, {5, 0, 3, 3}, {8, 0, 3, 3}},
        {"stretches", kRightFollowsRight | kBottomFollowsBottom, {5, 5, 3, 3}, {5, 5, 6, 4}},
        {"left edge only keeps the right edge", kLeftFollowsRight, {5, 0, 3, 3}, {8, 0, 0, 3}},
        {"moves with the bottom edge", kTopFollowsBottom | kBottomFollowsBottom, {0, 5, 3, 3}, {0, 6, 3, 3}},
    };
    CountedRef<RecordingView> parent = makeView({0, 0, 10, 10});
    parent->SetLayoutChildren(true);
    std::vector<CountedRef<RecordingView>> children;
    for (const Case& c : cases) {
        children.push_back(makeView(c.before));
        children.back()->SetLayoutConstraints(c.constraints);
        parent->AddChild(children.back().get());
    }
    // This first resize sets kViewSizedOnce and moves no child; later edge shifts are measured
    // from 12 x 11.
    parent->SetBounds({0, 0, 12, 11});
    EXPECT_TRUE(parent->GetViewFlags() & kViewSizedOnce);
    for (std::size_t i = 0; i < children.size(); ++i)
        EXPECT_EQ(children[i]->GetBounds(true), cases[i].before);
    // From 12 x 11 to 15 x 12 the right edge moves by 3 and the bottom by 1, so the stretching
    // view grows from 3 x 3 to 6 x 4. With the left edge alone following, 5 becomes 8 while the
    // right edge stays at 8, leaving width 0. Centring uses the whole width: (15 - 10) / 2 = 2.5,
    // kept as 2.
    parent->SetBounds({0, 0, 15, 12});
    for (std::size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(children[i]->GetBounds(true), cases[i].after);
    }
}

TEST(SubViewLayout, ViewsWithoutTheLayoutFlagLeaveChildrenAlone) {
    CountedRef<RecordingView> parent = makeView({0, 0, 10, 10});
    CountedRef<RecordingView> child = makeView({5, 5, 3, 3});
    child->SetLayoutConstraints(kLeftFollowsRight);
    parent->AddChild(child.get());
    // Resized twice, because a first resize would move nothing even with the layout flag set.
    parent->SetBounds({0, 0, 20, 20});
    parent->SetBounds({0, 0, 30, 30});
    EXPECT_EQ(child->GetBounds(true), (RectF{5, 5, 3, 3}));
    EXPECT_FALSE(parent->GetViewFlags() & kViewSizedOnce);
}

}  // namespace
