/*
 * Checks the grid table on its own and then the view that lays children out in it. The table tests
 * fix how sizes become row and column counts, what a resize keeps, and how comma-separated size
 * texts are read and written. The view tests set bounds first, because the first resize is what
 * places the cells, then add children and call Relayout, which assigns them to cells, measures
 * them and grows cells and view. The expected numbers rest on new cells of 90 by 32, an inset of
 * 4, and 4 more added to a size that content enlarges.
 */
#include "canvas_layout/UI_GridView.h"

#include "testing/LayoutTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace layout_testing;

namespace {

std::vector<float> rowHeights(const UI_GridView& view) { return view.Grid().RowHeights(); }

TEST(GridTable, InitialSizeGivesRowsAndColumns) {
    struct Case {
        float width, height;
        int rows, columns;
    };
    // A count is the size divided by 90 or 32, plus one, cut to a whole number: width 200 gives
    // 3.2 and so 3 columns, 89 gives 1.99 and so 1, and 90 just reaches 2.
    for (const Case& c : {Case{200, 70, 3, 3}, Case{0, 0, 1, 1}, Case{89, 31, 1, 1}, Case{90, 32, 2, 2}}) {
        CountedRef<UI_GridView> view(new UI_GridView(c.width, c.height));
        EXPECT_EQ(view->Grid().RowCount(), c.rows) << c.width << "x" << c.height;
        EXPECT_EQ(view->Grid().ColumnCount(), c.columns) << c.width << "x" << c.height;
        EXPECT_EQ(view->Grid().GetRowHeight(0), 32);
        EXPECT_EQ(view->Grid().GetColumnWidth(0), 90);
    }
}

TEST(GridTable, ResizingKeepsOldValuesAndCells) {
    UI_Grid grid;
    grid.SetSize(2, 2);
    grid.SetRowHeight(1, 50);
    grid.SetColumnWidth(1, 70);
    // Holding the cell lets the later comparison prove that the resize kept this very object.
    const CountedRef<UI_Cell> kept = grid.GetCell(1, 1);
    grid.SetSize(3, 3);
    EXPECT_EQ(grid.RowHeights(), (std::vector<float>{32, 50, 32}));
    EXPECT_EQ(grid.ColumnWidths(), (std::vector<float>{90, 70, 90}));
    EXPECT_EQ(grid.GetCell(1, 1), kept);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_TRUE(grid.GetCell(i, j)) << i << "," << j;

    // Zero rows are raised to one, the smallest table. Reads outside it give an empty reference or
    // 0, and writes outside it are dropped.
    grid.SetSize(0, 1);
    EXPECT_EQ(grid.RowCount(), 1);
    EXPECT_EQ(grid.ColumnCount(), 1);
    EXPECT_FALSE(grid.GetCell(1, 0));
    EXPECT_FALSE(grid.GetCell(0, -1));
    EXPECT_EQ(grid.GetRowHeight(5), 0);
    grid.SetColumnWidth(3, 10);
    EXPECT_EQ(grid.ColumnWidths(), (std::vector<float>{90}));
}

TEST(GridTable, SizeTextsReadPieceByPiece) {
    struct Case {
        std::u16string text;
        std::vector<float> heights;
    };
    // A piece without a number repeats the value before it, which starts at 0, so "x,40" gives 0
    // and 40. Rows without a piece keep their 32, and pieces after the last row are ignored.
    const Case cases[] = {
        {u"32,40", {32, 40, 32}},          {u"32,x,50", {32, 32, 50}},  {u"x,40", {0, 40, 32}},
        {u"10,20,30,40,50", {10, 20, 30}}, {u"", {32, 32, 32}},         {u"12.5", {12.5f, 32, 32}},
    };
    for (const Case& c : cases) {
        CountedRef<UI_GridView> view(new UI_GridView(200, 70));
        view->SetRowHeightsText(c.text);
        EXPECT_EQ(rowHeights(*view), c.heights) << std::string(c.text.begin(), c.text.end());
    }
}

TEST(GridTable, SizeTextsAreWrittenAsAStreamWritesFloats) {
    CountedRef<UI_GridView> view(new UI_GridView(200, 70));
    view->Grid().SetRowHeight(1, 40.5f);
    view->Grid().SetRowHeight(2, 36);
    EXPECT_EQ(view->GetRowHeightsText(), u"32,40.5,36");
    view->SetColumnWidthsText(u"90.5,12,7");
    EXPECT_EQ(view->GetColumnWidthsText(), u"90.5,12,7");
}

class GridViewTest : public MeasuringTest {
protected:
    GridViewTest() : root(makeRoot(supplier.Get())) {}

    UI_GridView* addGrid(RectF bounds) {
        // A size of 0 by 0 starts the table with a single cell; the SetBounds below then picks the
        // real counts.
        auto* view = addNew<UI_GridView>(*root, 0.0f, 0.0f);
        view->SetVisible(true);
        view->SetBounds(bounds);
        return view;
    }

    CountedRef<RootView> root;
};

TEST_F(GridViewTest, FirstResizeSizesTheTableOnce) {
    UI_GridView* view = addGrid({0, 0, 300, 100});
    EXPECT_EQ(view->Grid().RowCount(), 4);
    EXPECT_EQ(view->Grid().ColumnCount(), 4);
    // This size would give 10 rows and 7 columns, but only the first resize chooses the counts.
    view->SetBounds({0, 0, 600, 300});
    EXPECT_EQ(view->Grid().RowCount(), 4);
    EXPECT_EQ(view->Grid().ColumnCount(), 4);
}

TEST_F(GridViewTest, ChildBelongsToTheCellOfItsCorner) {
    UI_GridView* view = addGrid({0, 0, 300, 100});
    auto* child = addSized(*view, RectF{100, 10, 40, 20});
    view->Relayout(supplier.Get());
    const CountedRef<UI_Cell> cell = view->Grid().GetCell(0, 1);
    ASSERT_EQ(cell->children.size(), 1u);
    EXPECT_EQ(cell->children[0].get(), child);
    // The cell starts at 4 + 90 = 94 across and 4 down, so the corner at 100, 10 lies 6 and 6
    // inside it.
    EXPECT_EQ(cell->offsets[0], (std::pair<float, float>{6, 6}));
    EXPECT_TRUE(view->Grid().GetCell(0, 0)->children.empty());
    EXPECT_EQ(child->GetBounds(true), (RectF{100, 10, 40, 20}));
}

TEST_F(GridViewTest, WideContentWidensTheColumnAndTheView) {
    UI_GridView* view = addGrid({0, 0, 100, 40});
    auto* child = addSized(*view, RectF{10, 10, 40, 20}, std::pair<float, float>{120, 20});
    view->Relayout(supplier.Get());
    EXPECT_EQ(child->GetBounds(true), (RectF{10, 10, 120, 20}));
    EXPECT_EQ(view->Grid().GetColumnWidth(0), 6 + 120 + 4);
    EXPECT_EQ(view->Grid().GetRowHeight(0), 32);
    EXPECT_EQ(view->Grid().GetCell(0, 0)->rect.right(), 134);
    // The cell runs from 4 to 4 + 130 = 134, and the view adds the inset of 4 on both sides.
    EXPECT_EQ(view->GetBounds(true).width, 134 + 8);
}

TEST_F(GridViewTest, TallContentHeightensTheRow) {
    UI_GridView* view = addGrid({0, 0, 100, 40});
    addSized(*view, RectF{10, 10, 40, 20}, std::pair<float, float>{40, 50});
    view->Relayout(supplier.Get());
    EXPECT_EQ(view->Grid().GetRowHeight(0), 6 + 50 + 4);
    EXPECT_EQ(view->Grid().GetColumnWidth(0), 90);
}

TEST_F(GridViewTest, WithoutSupplierNothingIsMeasured) {
    UI_GridView* view = addGrid({0, 0, 100, 40});
    auto* child = addSized(*view, RectF{10, 10, 40, 20}, std::pair<float, float>{120, 20});
    view->Relayout(nullptr);
    EXPECT_EQ(child->GetBounds(true).width, 40);
    EXPECT_EQ(view->Grid().GetColumnWidth(0), 90);
}

TEST_F(GridViewTest, GrowingInnerGridFormatsTheOuterGrid) {
    UI_GridView* outer = addGrid({0, 0, 100, 40});
    auto* inner = addNew<UI_GridView>(*outer, 0.0f, 0.0f);
    inner->SetVisible(true);
    inner->SetBounds({10, 10, 40, 20});
    outer->Relayout(supplier.Get());
    addSized(*inner, RectF{10, 10, 40, 20}, std::pair<float, float>{200, 20});
    // Only the inner grid is laid out here; the outer one must follow through the formatter's walk
    // up the parents.
    inner->Relayout(supplier.Get());
    EXPECT_GE(inner->GetBounds(true).width, 200);
    EXPECT_GE(outer->GetBounds(true).width, inner->GetBounds(true).right());
}

}  // namespace
