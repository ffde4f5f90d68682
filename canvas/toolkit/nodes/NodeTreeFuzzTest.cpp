/*
 * Applies random operations to a node tree and checks after each one that indices, parents,
 * inherited flags, focus, hover, timers and modal entries still agree. A step picks a node and one
 * of 21 operations on it or on the shared manager; the check then compares the result with the set
 * of live views, which a view enters on construction and leaves on destruction. Some views remove
 * nodes from inside their own handlers, so the tree also changes while the toolkit is in the
 * middle of calling them.
 */
#include "canvas_nodes/UI_NodeManager.h"
#include "support/TestDepth.h"
#include "testing/RecordingRootNode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

namespace {

using namespace zelui::ui;
using nodes_testing::RecordingRootNode;

// Every live view registers itself, so the test can tell a destroyed node from a live one.
class FuzzView : public UI_SubView {
public:
    // Both references are kept for the view's whole life, so the set and the generator must
    // outlive every view.
    explicit FuzzView(std::set<UI_Node*>& live, std::mt19937& random) : live_(live), random_(random) {
        live_.insert(this);
    }
    ~FuzzView() override { live_.erase(this); }
    bool AcceptsFocus() override { return true; }
    bool ShowsHoverFeedback(bool) override { return true; }
    // Some handlers take themselves or a sibling out of the tree while they run.
    void OnFocusChanged() override { maybeRemove(); }
    void OnHoverChanged() override { maybeRemove(); }
    void OnNodeNotification(int) override { maybeRemove(); }
    bool OnMouseEvent(UI_Node*, const MouseEvent&) override {
        maybeRemove();
        // newView() sets the chance to 30 or 0, so a view that removes nodes reports the event as
        // handled and a quiet one lets it pass.
        return removalChance > 10;
    }
    bool OnTimer(std::intptr_t) override {
        maybeRemove();
        // The answer is the reverse of the mouse handler's: a removing view returns false, which
        // sends DispatchNodeTimer on to stop the timer of a node that may just have left the tree.
        return removalChance == 0;
    }
    bool ProvidesToolTipFor(UI_Node*) override { return removalChance > 0; }

    int removalChance = 0;  // in percent

private:
    void maybeRemove() {
        // The draw runs from 0 to 99, so a chance of 30 passes for 0 to 29. A chance of 0 returns
        // before drawing a number.
        if (removalChance == 0 || std::uniform_int_distribution<int>(0, 99)(random_) >= removalChance) return;
        UI_Container* parent = GetParentContainer();
        // A view being added hears of its new parent before the list holds it.
        if (!parent || parent->ChildCount() == 0) return;
        const int count = parent->ChildCount();
        const bool self = std::uniform_int_distribution<int>(0, 1)(random_) == 0;
        // The second draw covers all children, this view included, so it can also pick the view
        // itself. The reference from GetChild ends with this statement, and the parent's own
        // reference keeps the victim valid until RemoveChild.
        UI_Node* victim =
            self ? this : parent->GetChild(std::uniform_int_distribution<int>(0, count - 1)(random_)).get();
        parent->RemoveChild(victim);
    }

    std::set<UI_Node*>& live_;
    std::mt19937& random_;
};

class NodeTreeFuzz : public ::testing::TestWithParam<unsigned> {
protected:
    // Declared before the manager: ending its capture at the end may destroy the owner.
    std::set<UI_Node*> live;
    std::mt19937 random{GetParam()};
    UI_NodeManager manager;
    CountedRef<RecordingRootNode> root{new RecordingRootNode};
    // Removed children held here stay alive without a parent. They are still in the live set, so
    // later steps pick them too and build detached subtrees.
    std::vector<CountedRef<UI_Node>> detachedHeld;

    // The count must be at least 1, as 0 would ask for the empty range 0 to -1. Callers check for
    // empty lists first or add one.
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
    bool chance(int percent) { return pick(100) < percent; }

    UI_Node* anyNode() {
        if (live.empty() || chance(10)) return root.get();
        auto it = live.begin();
        std::advance(it, pick(static_cast<int>(live.size())));
        return *it;
    }

    // Counted from the start: a node at count 0 is not yet anyone's.
    CountedRef<FuzzView> newView() {
        CountedRef<FuzzView> view(new FuzzView(live, random));
        // About one view in five removes nodes from its handlers, each time with a chance of 30
        // percent.
        view->removalChance = chance(20) ? 30 : 0;
        view->SetBounds({static_cast<float>(pick(50)), static_cast<float>(pick(50)),
                         static_cast<float>(pick(40)), static_cast<float>(pick(40))});
        view->SetVisible(chance(80));
        return view;
    }

    int lastKind = -1;
    void step() {
        UI_Node* node = anyNode();
        // The operation may drop the last other reference to the node, so this one keeps it valid
        // until the step ends.
        CountedRef<UI_Node> held(node);
        switch (lastKind = pick(21)) {
        case 0:
        case 1:
            // The limit keeps the tree, and with it the cost of checking every node after every
            // step, bounded. The reference from newView() lasts until the call is over, by which
            // time the container has its own.
            if (live.size() < 300) node->AddChild(newView().get());
            break;
        case 2:
            // The extra one allows the position equal to the count, which appends, and makes the
            // draw valid for a node without children.
            if (live.size() < 300) node->InsertChildAt(pick(node->ChildCount() + 1), newView().get());
            break;
        case 3:
            if (node->ChildCount() > 0) {
                CountedRef<UI_Node> child = node->GetChild(pick(node->ChildCount()));
                node->RemoveChild(child.get());
                // Half of the removed children are kept for later; the others lose this reference
                // at the end of the block and may be destroyed there.
                if (chance(50)) detachedHeld.push_back(child);
            }
            break;
        case 4:
            // Emptying the root throws away most of the tree, so it goes ahead in only 5 percent
            // of the draws that pick it.
            if (node != root.get() || chance(5)) node->RemoveAllChildren();
            break;
        case 5:
            if (!detachedHeld.empty())
                detachedHeld.erase(detachedHeld.begin() + pick(static_cast<int>(detachedHeld.size())));
            break;
        case 6:
            node->SetDisabled(chance(50));
            break;
        case 7:
            node->SetVisible(chance(50));
            break;
        case 8:
            // Positions run from -20 to 79 and sizes from -5 to 54, so negative sizes occur as
            // well.
            node->SetBounds({static_cast<float>(pick(100) - 20), static_cast<float>(pick(100) - 20),
                             static_cast<float>(pick(60) - 5), static_cast<float>(pick(60) - 5)});
            break;
        case 9:
            if (auto* view = dynamic_cast<UI_SubView*>(node)) {
                // Zero, negative and huge scales are mixed with ordinary ones to reach transforms
                // that cannot be inverted or that overflow. The draws below must match the six
                // entries.
                const float scales[] = {0.0f, -1.0f, 1e30f, 2.0f, 0.5f, 1.0f};
                view->SetContentTransform(
                    {static_cast<float>(pick(20)), 0, scales[pick(6)], scales[pick(6)]});
            }
            break;
        case 10:
            node->TakeFocus();
            break;
        case 11:
            node->ReleaseFocus();
            break;
        case 12: {
            const MouseEvent move({1, 1}, 0, kMouseMove, 0, 0, OS_Event(), 0);
            // The node is set as hovered whatever the mouse position says, so detached and hidden
            // nodes get their turn too.
            manager.SetHoveredNode(node, move);
            PointT<float> point{static_cast<float>(pick(100)), static_cast<float>(pick(100))};
            node->FindChildAt(true, false, point);
            break;
        }
        case 13:
            if (chance(50))
                manager.StartCapture(new InputCapture(MouseEvent(), node));
            else
                manager.EndCapture(chance(50));
            break;
        case 14:
            if (chance(60))
                manager.PushModal(node);
            else if (!manager.ModalStack().empty())
                manager.PopModal(manager.ModalStack().back().node);
            break;
        case 15: {
            const PointT<float> point = randomPoint();
            UI_Node::RouteMouseEvent(root.get(),
                                     MouseEvent(point, kButtonLeft, kMousePress, 1, 0, OS_Event(), 0), point,
                                     chance(50));
            break;
        }
        case 16:
            manager.UpdateHoverAt(root.get(), MouseEvent(randomPoint(), 0, kMouseMove, 0, 0, OS_Event(), 0));
            break;
        case 17:
            manager.ClearHoverBelow(MouseEvent(), node);
            break;
        case 18:
            if (chance(50)) {
                // With just the arguments 0 to 2 and the tooltip's, restarts with an argument
                // already in use are frequent.
                node->StartTimer(0.5f, chance(30) ? kToolTipTimer : pick(3));
            } else if (root->timers.size() > 0) {
                const std::vector<UI_NodeTimerData*> records = root->timers.Records();
                // The record is dispatched directly, so no step waits for the half second to pass.
                UI_Node::DispatchNodeTimer(root.get(), records[pick(static_cast<int>(records.size()))]);
            }
            break;
        case 19:
            manager.SetApplicationActive(chance(50));
            break;
        case 20:
            node->SetToolTip(chance(50) ? u"" : u"tip");
            break;
        }
    }

    PointT<float> randomPoint() {
        return {static_cast<float>(pick(120) - 10), static_cast<float>(pick(120) - 10)};
    }

    // A failed ASSERT only returns from this function, which is why the test body asks for
    // HasFatalFailure after the call.
    void checkInvariants() {
        std::vector<UI_Node*> all(live.begin(), live.end());
        all.push_back(root.get());
        // The path includes the node itself. A null node gives an empty set, so with no focus or
        // hover no node may carry the matching flag.
        const auto pathOf = [](UI_Node* node) {
            std::vector<UI_Node*> path = node ? node->GetAncestorPath() : std::vector<UI_Node*>{};
            return std::set<UI_Node*>(path.begin(), path.end());
        };
        const std::set<UI_Node*> focusPath = pathOf(manager.FocusNode());
        const std::set<UI_Node*> hoverPath = pathOf(manager.HoveredNode());
        for (UI_Node* node : all) {
            for (int i = 0; i < node->ChildCount(); ++i) {
                ASSERT_EQ(node->GetChild(i)->GetIndex(), i);
                ASSERT_EQ(node->GetChild(i)->GetParentContainer(), node);
            }
            UI_Node* parent = node->GetParentNode();
            // The flag must equal the parent's state in both directions, so a node without a
            // parent must have lost it.
            ASSERT_EQ((node->GetFlags() & kNodeDisabledByAncestor) != 0, parent && parent->IsDisabled());
            ASSERT_EQ(node->InFocusChain(), focusPath.count(node) == 1);
            ASSERT_EQ((node->GetFlags() & kNodeHovered) != 0, hoverPath.count(node) == 1);
        }
        // The pointer is only compared, never followed, so one left behind by a destroyed node
        // fails the check without being read.
        const auto named = [&](UI_Node* node) {
            return node == nullptr || node == root.get() || live.count(node) == 1;
        };
        ASSERT_TRUE(named(manager.FocusNode()));
        ASSERT_TRUE(named(manager.PreviousFocusNode()));
        ASSERT_TRUE(named(manager.HoveredNode()));
        ASSERT_TRUE(named(manager.MouseNode()));
        if (CountedRef<UI_ToolTip> tip = manager.ToolTips().CurrentTip()) {
            ASSERT_TRUE(named(tip->GetNode()));
        }
        for (UI_NodeTimerData* record : root->timers.Records()) ASSERT_TRUE(named(record->GetNode()));
        for (const UI_NodeManager::ModalEntry& entry : manager.ModalStack()) {
            ASSERT_TRUE(named(entry.node));
            ASSERT_TRUE(named(entry.savedFocus));
        }
    }
};

TEST_P(NodeTreeFuzz, InvariantsHoldAfterEveryStep) {
    const int kSteps = testing_support::testDepth(3000, 30000);
    for (int i = 0; i < kSteps; ++i) {
        step();
        checkInvariants();
        if (HasFatalFailure()) {
            ADD_FAILURE() << "after step " << i << " kind " << lastKind;
            return;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, NodeTreeFuzz, ::testing::Values(1u, 7u, 2024u, 31337u));

}  // namespace
