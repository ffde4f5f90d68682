// Paints multi-column trees of 10^3 and 10^5 opened rows scrolled to the top, in
// the same run: the walk over the rows ends after the last one in sight, so the
// time per paint should hardly grow (the goal: the ratio at most 1.5). Prints both
// times and their ratio, the paint time scrolled to the bottom of the large tree
// (which walks every row before the visible ones); the time to add 10^3 and
// 4 x 10^3 rows to a list box one by one, each add laying out the list again; and
// the time per row to fill a list box with 10^3 and 10^4 rows in one fill, laid
// out once at its end, so the time per row should hardly grow (the goal: the
// ratio at most 1.5).

#include "canvas_controls/UI_ListBox.h"
#include "canvas_controls/UI_MultiColumnTree.h"
#include "testing/ControlTesting.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

using namespace controls_testing;
using Clock = std::chrono::steady_clock;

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
    const int paints = quick ? 3 : 100;
    Bench bench;
    CountedRef<UI_MultiColumnTree> small = bench.MakeTree(1000);
    CountedRef<UI_MultiColumnTree> large = bench.MakeTree(quick ? 10000 : 100000);
    double smallTime = 1e9, largeTime = 1e9;
    for (int round = 0; round < (quick ? 1 : 3); ++round) {
        smallTime = std::min(smallTime, bench.SecondsPerPaint(*small, paints));
        largeTime = std::min(largeTime, bench.SecondsPerPaint(*large, paints));
    }
    large->GetScrollView()->ScrollBy({0, -1e9f}, std::nullopt, std::nullopt, false);
    const double bottomTime = bench.SecondsPerPaint(*large, quick ? 2 : 20);
    const double add1k = bench.SecondsToAddListRows(quick ? 100 : 1000, false);
    const double add4k = bench.SecondsToAddListRows(quick ? 400 : 4000, false);
    const int fewRows = quick ? 100 : 1000;
    const int manyRows = quick ? 1000 : 10000;
    const double perRowFew = bench.SecondsToAddListRows(fewRows, true) / fewRows;
    const double perRowMany = bench.SecondsToAddListRows(manyRows, true) / manyRows;
    std::printf("tree paint, %d rows at the top: %.3f ms\n", 1000, smallTime * 1e3);
    std::printf("tree paint, %d rows at the top: %.3f ms\n", quick ? 10000 : 100000, largeTime * 1e3);
    std::printf("ratio large/small: %.2f (goal: at most 1.5)\n", largeTime / smallTime);
    std::printf("tree paint, large tree at the bottom: %.3f ms\n", bottomTime * 1e3);
    std::printf("list box, adding %d rows one by one: %.1f ms; %d rows: %.1f ms\n", quick ? 100 : 1000, add1k * 1e3,
                quick ? 400 : 4000, add4k * 1e3);
    std::printf("list box, one fill of %d rows: %.4f ms per row; of %d rows: %.4f ms per row\n", fewRows,
                perRowFew * 1e3, manyRows, perRowMany * 1e3);
    std::printf("ratio per row many/few: %.2f (goal: at most 1.5)\n", perRowMany / perRowFew);
    return 0;
}
