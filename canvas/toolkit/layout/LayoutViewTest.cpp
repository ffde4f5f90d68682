/*
 * Checks UI_LayoutView on three children in a row, with 10 between neighbours, inside a view of
 * 140 by 30. Each test changes a setting, an ideal size or the direction, calls Relayout, and
 * compares the resulting bounds. Bounds and ideal sizes have to be set before that call, as it
 * does the measuring and moving.
 */
#include "canvas_layout/UI_LayoutView.h"

#include "canvas_binding/CanvasErrors.h"
#include "testing/LayoutTesting.h"

#include <gtest/gtest.h>

#include <vector>

using namespace layout_testing;

namespace {

class LayoutViewTest : public MeasuringTest {
protected:
    LayoutViewTest() : root(makeRoot(supplier.Get())) {
        view = addNew<UI_LayoutView>(*root);
        view->SetVisible(true);
        view->SetBounds({0, 0, 140, 30});
        // Added out of order: the layout goes by position.
        third = addSized(*view, RectF{100, 0, 40, 20});
        first = addSized(*view, RectF{0, 0, 40, 20}, std::pair<float, float>{60, 10});
        second = addSized(*view, RectF{50, 0, 40, 20});
    }

    std::vector<float> lefts() const {
        return {first->GetBounds(true).x, second->GetBounds(true).x, third->GetBounds(true).x};
    }

    // Owns the whole tree; the plain pointers below stay valid because no test removes a node.
    CountedRef<RootView> root;
    UI_LayoutView* view = nullptr;
    SizedView *first = nullptr, *second = nullptr, *third = nullptr;
};

TEST_F(LayoutViewTest, GrowthMovesTheFollowingChildrenAndTheView) {
    view->Relayout(supplier.Get());
    EXPECT_EQ(first->GetBounds(true), (RectF{0, 0, 60, 20}));
    // The first child grows from 40 to 60, so the others move by 20 and keep their gaps of 10: 60
    // + 10 = 70, then 70 + 40 + 10 = 120.
    EXPECT_EQ(lefts(), (std::vector<float>{0, 70, 120}));
    EXPECT_EQ(view->GetBounds(true), (RectF{0, 0, 160, 30}));
}

TEST_F(LayoutViewTest, WithoutMarginsTheViewEndsAtTheLastChild) {
    view->maintainMargins = false;
    view->Relayout(supplier.Get());
    EXPECT_EQ(view->GetBounds(true), (RectF{0, 0, 160, 20}));
}

TEST_F(LayoutViewTest, ScaledChildrenShareTheLargestHeight) {
    second->SetIdeal({10, 26});
    view->scaleChildren = true;
    view->Relayout(supplier.Get());
    for (SizedView* child : {first, second, third}) EXPECT_EQ(child->GetBounds(true).height, 26);
    // The largest height of 26 plus the 10 that were free below the children.
    EXPECT_EQ(view->GetBounds(true).height, 36);
}

TEST_F(LayoutViewTest, VerticalModeGoesByTop) {
    view->layoutMode = UI_LayoutView::kVertical;
    first->SetBounds({0, 0, 40, 20});
    second->SetBounds({0, 30, 40, 20});
    third->SetBounds({0, 60, 40, 20});
    first->SetIdeal({40, 25});
    view->Relayout(supplier.Get());
    EXPECT_EQ(second->GetBounds(true).y, 35);
    EXPECT_EQ(third->GetBounds(true).y, 65);
    // The last child ended at 80 in a view 30 high and now ends at 85, so the view grows by the
    // same 5.
    EXPECT_EQ(view->GetBounds(true).height, 35);
}

TEST_F(LayoutViewTest, DisabledLayoutChangesNothing) {
    view->layoutEnabled = false;
    // While the layout is off, even a missing supplier raises no error.
    view->Relayout(nullptr);
    view->Relayout(supplier.Get());
    EXPECT_EQ(lefts(), (std::vector<float>{0, 50, 100}));
    EXPECT_EQ(view->GetBounds(true), (RectF{0, 0, 140, 30}));
}

TEST_F(LayoutViewTest, SupplierIsRequired) {
    try {
        view->Relayout(nullptr);
        FAIL() << "no error";
    } catch (const tolvo::tamsel_canvas::exception_t& error) {
        EXPECT_EQ(error.code(), static_cast<int>(tolvo::tamsel_canvas::CanvasError::PreconditionFailed));
    }
    EXPECT_EQ(lefts(), (std::vector<float>{0, 50, 100}));
}

TEST_F(LayoutViewTest, NestedLayoutViewsAreLaidOutFirst) {
    auto* inner = addNew<UI_LayoutView>(*second);
    inner->SetVisible(true);
    inner->SetBounds({0, 0, 20, 20});
    auto* wide = addSized(*inner, RectF{0, 0, 20, 20}, std::pair<float, float>{35, 20});
    view->Relayout(supplier.Get());
    EXPECT_EQ(wide->GetBounds(true).width, 35);
    // The inner view had no room beside its child, so it ends up exactly as wide.
    EXPECT_EQ(inner->GetBounds(true).width, 35);
}

}  // namespace
