// Paints multi-column trees of 10^3 and 10^5 opened rows scrolled to the top, in
// the same run: the walk over the rows ends after the last one in sight, so the
// time per paint should hardly grow (the goal: the ratio at most 1.5). Prints both
// times and their ratio, the paint time scrolled to the bottom of the large tree
// (which walks every row before the visible ones); the time to add 250 and 10^3
// rows (10^3 and 4 x 10^3 with --long) to a list box one by one, each add laying
// out the list again, so that time grows with the square of the rows; and the
// time per row to fill a list box with 10^3 and 10^4 rows in one fill, laid out
// once at its end, so the time per row should hardly grow (the goal: the ratio at
// most 1.5). Each figure is printed as soon as it is measured.

#include "benchsupport/BenchReport.h"
#include "canvas_controls/UI_ListBox.h"
#include "canvas_controls/UI_MultiColumnTree.h"
#include "testing/ControlTesting.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

using namespace controls_testing;
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

class Bench : public ControlWindowTest {
public:
    void TestBody() override {}

    CountedRef<UI_MultiColumnTree> MakeTree(int rows) {
        CountedRef<UI_MultiColumnTree> tree = addView<UI_MultiColumnTree>(window.get(), {10, 10, 300, 300}, 18.0f);
        tree->BuildInnerView();
        tree->SetColumns({150, 100});
        // Rows in groups of ten under opened parents, so the walk indents and pops.
        TreeRowRef parent;
        for (int i = 0; i < rows; ++i) {
            TreeRowRef row(new MultiColumnTreeRow);
            if (i % 10 == 0) {
                row->open = true;
                tree->AddRootRow(row);
                parent = row;
            } else {
                tree->AddChildRow(parent, row);
            }
        }
        tree->RebuildOpenedRows();
        tree->UpdateContentSize();
        return tree;
    }

    double SecondsPerPaint(UI_MultiColumnTree& tree, int paints) {
        UI_Node* inner = tree.GetInnerView();
        inner->Invalidate(nullptr);
        inner->Update(true);  // the first paint makes the cell views
        const auto start = Clock::now();
        for (int i = 0; i < paints; ++i) {
            inner->Invalidate(nullptr);
            inner->Update(true);
        }
        return std::chrono::duration<double>(Clock::now() - start).count() / paints;
    }

    double SecondsToAddListRows(int rows, bool inOneFill) {
        CountedRef<UI_ListBox> list = addView<UI_ListBox>(window.get(), {320, 10, 150, 300}, false, false, false);
        list->BuildInnerView();
        const auto start = Clock::now();
        if (inOneFill) list->BeginFill();
        for (int i = 0; i < rows; ++i) list->AddTextItem(u"Row");
        if (inOneFill) list->EndFill();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        window->RemoveChild(list.get());
        return seconds;
    }
};

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const bool longRun = argc > 1 && std::strcmp(argv[1], "--long") == 0;
    const int paints = quick ? 3 : 100;
    const int smallRows = 1000, largeRows = quick ? 10000 : 100000;
    Bench bench;
    auto start = Clock::now();
    CountedRef<UI_MultiColumnTree> small = bench.MakeTree(smallRows);
    const double smallMade = secondsSince(start);
    start = Clock::now();
    CountedRef<UI_MultiColumnTree> large = bench.MakeTree(largeRows);
    const double largeMade = secondsSince(start);
    double smallTime = 1e9, largeTime = 1e9;
    for (int round = 0; round < (quick ? 1 : 3); ++round) {
        smallTime = std::min(smallTime, bench.SecondsPerPaint(*small, paints));
        largeTime = std::min(largeTime, bench.SecondsPerPaint(*large, paints));
    }
    std::printf("tree paint, %d rows at the top: %.3f ms (the tree made in %.3f s)\n", smallRows, smallTime * 1e3,
                smallMade);
    std::printf("tree paint, %d rows at the top: %.3f ms (the tree made in %.3f s)\n", largeRows, largeTime * 1e3,
                largeMade);
    const std::string treeFigure =
        "tree paint at the top, " + std::to_string(largeRows) + " rows against " + std::to_string(smallRows);
    bench::reportRatio("lists", treeFigure.c_str(), largeTime / smallTime, bench::atMost(1.5));
    large->GetScrollView()->ScrollBy({0, -1e9f}, std::nullopt, std::nullopt, false);
    std::printf("tree paint, large tree at the bottom: %.3f ms\n", bench.SecondsPerPaint(*large, quick ? 2 : 20) * 1e3);

    // One by one, each add lays the list out again: the square of the rows.
    const int fewAdds = quick ? 100 : longRun ? 1000 : 250, manyAdds = 4 * fewAdds;
    const double addFew = bench.SecondsToAddListRows(fewAdds, false);
    const double addMany = bench.SecondsToAddListRows(manyAdds, false);
    std::printf("list box, adding %d rows one by one: %.1f ms; %d rows: %.1f ms\n", fewAdds, addFew * 1e3, manyAdds,
                addMany * 1e3);

    const int fewRows = quick ? 100 : 1000;
    const int manyRows = quick ? 1000 : 10000;
    const double perRowFew = bench.SecondsToAddListRows(fewRows, true) / fewRows;
    const double perRowMany = bench.SecondsToAddListRows(manyRows, true) / manyRows;
    std::printf("list box, one fill of %d rows: %.4f ms per row; of %d rows: %.4f ms per row\n", fewRows,
                perRowFew * 1e3, manyRows, perRowMany * 1e3);
    const std::string fillFigure =
        "list box fill, time per row, " + std::to_string(manyRows) + " rows against " + std::to_string(fewRows);
    bench::reportRatio("lists", fillFigure.c_str(), perRowMany / perRowFew, bench::atMost(1.5));
    return 0;
}
