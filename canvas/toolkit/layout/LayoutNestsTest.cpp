/*
 * Stress test that passes by finishing: it checks no positions, only that layout views reacting to
 * each other come to rest. Each seed empties the root, then makes 60 random changes to nodes taken
 * from a list that starts with the root and gains every node added. Removed nodes stay in that
 * list, so later steps also change detached trees.
 */
#include "canvas_layout/UI_ArrangementView.h"
#include "canvas_layout/UI_GridView.h"
#include "canvas_layout/UI_LayoutView.h"
#include "support/TestDepth.h"

#include "testing/LayoutTesting.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace layout_testing;

namespace {

// Random trees of the three layout views and plain views, changed at random:
// every change must end, whatever the views do to each other.
class LayoutNests : public MeasuringTest {
protected:
    float coordinate(float limit) { return std::uniform_real_distribution<float>(0, limit)(random); }
    // Both ends are included, so pick(4) gives 0 to 3; count must be at least 1.
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }

    CountedRef<UI_Node> makeNode() {
        // Braces evaluate from left to right, so the draws happen in a fixed order and a seed
        // repeats its tree.
        const RectF bounds{coordinate(200), coordinate(200), coordinate(150), coordinate(80)};
        UI_SubView* node = nullptr;
        switch (pick(4)) {
        case 0: {
            auto* view = new UI_ArrangementView;
            // Draws -1 to 6; the view ignores a kind outside its range, so that path is exercised
            // too.
            view->SetArrangementKind(pick(8) - 1);
            view->SetHasSeparators(pick(2) == 0);
            view->SetHorizontalSpacing(coordinate(10));
            node = view;
            break;
        }
        case 1:
            node = new UI_GridView(bounds.width, bounds.height);
            break;
        case 2:
            node = new UI_LayoutView;
            break;
        default:
            node = new SizedView({coordinate(160), coordinate(90)});
            node->SetLayoutConstraints(static_cast<std::uint8_t>(pick(16)));
            break;
        }
        // Counted before the setters run, and returned that way, so the node has an owner until a
        // parent takes it.
        CountedRef<UI_Node> held(node);
        node->SetVisible(true);
        node->SetBounds(bounds);
        return held;
    }

    void change(std::vector<CountedRef<UI_Node>>& nodes) {
        UI_Node* target = nodes[pick(static_cast<int>(nodes.size()))].get();
        switch (pick(6)) {
        case 0: {
            CountedRef<UI_Node> node = makeNode();
            // Only a freshly made node is ever added, so the tree cannot gain a cycle.
            target->AddChild(node.get());
            nodes.push_back(node);
            break;
        }
        case 1:
            if (auto* parent = target->GetParentContainer(); parent && target != root.get()) parent->RemoveChild(target);
            break;
        case 2:
            target->SetVisible(pick(2) == 0);
            break;
        case 3:
            target->SetBounds({coordinate(100), coordinate(100), coordinate(300), coordinate(300)});
            break;
        case 4:
            if (auto* grid = dynamic_cast<UI_GridView*>(target)) grid->Relayout(supplier.Get());
            if (auto* layout = dynamic_cast<UI_LayoutView*>(target)) layout->Relayout(supplier.Get());
            break;
        default:
            if (auto* view = dynamic_cast<UI_ArrangementView*>(target)) {
                view->SetArrangementKind(pick(8) - 1);
                view->SetHasSeparators(pick(2) == 0);
            }
            break;
        }
    }

    std::mt19937 random;
    CountedRef<RootView> root;
};

TEST_F(LayoutNests, RandomChangesEnd) {
    root = makeRoot(supplier.Get());
    const unsigned kSeeds = testing_support::testDepth(40u, 400u);
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        random.seed(seed);
        root->RemoveAllChildren();
        // With the root alone in the list, the first additions must go under it.
        std::vector<CountedRef<UI_Node>> nodes{CountedRef<UI_Node>(root.get())};
        for (int step = 0; step < 60; ++step) change(nodes);
    }
}

}  // namespace
