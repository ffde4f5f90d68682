/*
 * Tests the node tree one behaviour at a time: child order and indices, reference counts,
 * inherited disabling, transforms between nodes and hit testing. Fixtures build small trees from
 * recording views, whose lists and counters show what the tree told them. In the tables of child
 * list edits and of disabling, each row starts from the state the row before it left, so rows
 * cannot be reordered or dropped alone.
 */
#include "canvas_nodes/UI_SubView.h"
#include "testing/RecordingErrorManager.h"
#include "testing/RecordingRootNode.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace {

using namespace zelui::ui;
using nodes_testing::makeView;
using nodes_testing::RecordingRootNode;
using nodes_testing::RecordingView;

// Counts destructions so a test sees exactly when the last reference went.
class CountedView : public RecordingView {
public:
    explicit CountedView(int* destroyed = nullptr) : destroyed_(destroyed) {}
    ~CountedView() override {
        // A null counter means that the destruction goes uncounted.
        if (destroyed_) ++*destroyed_;
    }

private:
    int* destroyed_;
};

// Checks both directions of the link: the container's list gives the position, and the child must
// name the same position and the same container.
void expectIndicesMatchPositions(const UI_Container& container) {
    for (int i = 0; i < container.ChildCount(); ++i) {
        EXPECT_EQ(container.GetChild(i)->GetIndex(), i);
        EXPECT_EQ(container.GetChild(i)->GetParentContainer(), &container);
    }
}

// The fixture holds a reference to each view, so taking one out of the parent never destroys it
// and its state can still be checked afterwards.
struct ChildListFixture : ::testing::Test {
    CountedRef<RecordingView> parent = makeView({0, 0, 50, 50});
    CountedRef<RecordingView> a = makeView({0, 0, 5, 5});
    CountedRef<RecordingView> b = makeView({0, 0, 5, 5});
    CountedRef<RecordingView> c = makeView({0, 0, 5, 5});
    CountedRef<RecordingView> stranger = makeView({0, 0, 5, 5});
};

TEST_F(ChildListFixture, EveryEditRenumbersSoIndicesEqualPositions) {
    struct Step {
        const char* what;
        std::function<void(ChildListFixture&)> edit;
        // A plain function pointer is enough, because the lambdas capture nothing and reach the
        // views through the fixture they are given.
        std::vector<UI_Node*> (*expected)(ChildListFixture&);
    };
    // The list goes from a, b, c to b, c, back to a, b, c, then to a, c and at last to a, c, b,
    // which the refused removal leaves alone.
    const Step steps[] = {
        {"add three",
         [](ChildListFixture& f) {
             f.parent->AddChild(f.a.get());
             f.parent->AddChild(f.b.get());
             f.parent->AddChild(f.c.get());
         },
         [](ChildListFixture& f) {
             return std::vector<UI_Node*>{f.a.get(), f.b.get(), f.c.get()};
         }},
        {"erase the first", [](ChildListFixture& f) { f.parent->EraseChild(f.parent->Children().begin()); },
         [](ChildListFixture& f) {
             return std::vector<UI_Node*>{f.b.get(), f.c.get()};
         }},
        {"insert at the front", [](ChildListFixture& f) { f.parent->InsertChildAt(0, f.a.get()); },
         [](ChildListFixture& f) {
             return std::vector<UI_Node*>{f.a.get(), f.b.get(), f.c.get()};
         }},
        {"remove the middle", [](ChildListFixture& f) { EXPECT_TRUE(f.parent->RemoveChild(f.b.get())); },
         [](ChildListFixture& f) {
             return std::vector<UI_Node*>{f.a.get(), f.c.get()};
         }},
        {"insert at the count appends", [](ChildListFixture& f) { f.parent->InsertChildAt(2, f.b.get()); },
         [](ChildListFixture& f) {
             return std::vector<UI_Node*>{f.a.get(), f.c.get(), f.b.get()};
         }},
        {"removing a stranger changes nothing",
         [](ChildListFixture& f) { EXPECT_FALSE(f.parent->RemoveChild(f.stranger.get())); },
         [](ChildListFixture& f) {
             return std::vector<UI_Node*>{f.a.get(), f.c.get(), f.b.get()};
         }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.edit(*this);
        const std::vector<UI_Node*> expected = step.expected(*this);
        // This has to be an ASSERT: the loop below indexes the expected list by the child count
        // and would read past its end if the parent held more.
        ASSERT_EQ(parent->ChildCount(), static_cast<int>(expected.size()));
        for (int i = 0; i < parent->ChildCount(); ++i) EXPECT_EQ(parent->GetChild(i).get(), expected[i]);
        expectIndicesMatchPositions(*parent);
    }
    EXPECT_EQ(stranger->GetIndex(), -1);
    EXPECT_EQ(stranger->GetParentContainer(), nullptr);
    // Five additions are the three of the first row and the two inserts. Two removals are the
    // erase and the one successful RemoveChild; the stranger leaves no entry.
    EXPECT_EQ(parent->added.size(), 5u);
    EXPECT_EQ(parent->removed.size(), 2u);
}

TEST_F(ChildListFixture, OutOfRangeIndicesAreRefused) {
    parent->AddChild(a.get());
    // With one child the valid insert positions are 0 and 1, so 2 is the first one refused.
    // Reading is stricter: GetChild already refuses 1.
    EXPECT_THROW(parent->InsertChildAt(2, b.get()), std::out_of_range);
    EXPECT_THROW(parent->InsertChildAt(-1, b.get()), std::out_of_range);
    EXPECT_THROW(parent->GetChild(1), std::out_of_range);
    // A refused insert must leave the node untouched, not half attached to the parent.
    EXPECT_EQ(b->GetParentContainer(), nullptr);
}

TEST_F(ChildListFixture, RemoveAllChildrenDetachesEachAndTellsTheContainer) {
    parent->AddChild(a.get());
    parent->AddChild(b.get());
    parent->RemoveAllChildren();
    EXPECT_EQ(parent->ChildCount(), 0);
    // The container hears of the removals in list order, first child first.
    EXPECT_EQ(parent->removed, (std::vector<UI_Node*>{a.get(), b.get()}));
    for (RecordingView* child : {a.get(), b.get()}) {
        EXPECT_EQ(child->GetParentContainer(), nullptr);
        EXPECT_EQ(child->GetIndex(), -1);
        // The one reference left is the fixture's, so the container has given up its own.
        EXPECT_EQ(child->refCount(), 1);
    }
}

TEST(NodeLifetime, ContainerHoldsChildrenAndReleasesThemWithItself) {
    int destroyed = 0;
    {
        CountedRef<RecordingView> parent(new CountedView(&destroyed));
        auto* child = new CountedView(&destroyed);
        auto* grandchild = new CountedView(&destroyed);
        parent->AddChild(child);
        child->AddChild(grandchild);
        // The one reference is the container's, because the raw pointer here counts for nothing.
        EXPECT_EQ(child->refCount(), 1);
        EXPECT_EQ(destroyed, 0);
        // Taking the child out of the tree drops the container's reference, the last one.
        CountedRef<UI_Node> keep(child);
        parent->RemoveChild(child);
        EXPECT_EQ(destroyed, 0);
        keep.reset();
        // Dropping the last reference destroys the child, which in turn releases the grandchild it
        // held, making two.
        EXPECT_EQ(destroyed, 2);
        parent->AddChild(new CountedView(&destroyed));
    }
    // The first two are joined by the parent and the view added last, which had no other owner.
    EXPECT_EQ(destroyed, 4);
}

// A child whose notification takes a sibling out of the tree must not leave the
// walk over the children reading a released node.
class SiblingRemover : public RecordingView {
public:
    void OnNodeNotification(int kind) override {
        RecordingView::OnNodeNotification(kind);
        // The parent check skips a victim that is not in a tree.
        if (victim && victim->GetParentContainer()) victim->GetParentContainer()->RemoveChild(victim);
        // Removing itself comes last, since the call may drop the last reference and no member may
        // be used after that.
        if (removeSelf && GetParentContainer()) GetParentContainer()->RemoveChild(this);
    }
    UI_Node* victim = nullptr;
    bool removeSelf = false;
};

TEST(NodeLifetime, HandlersMayRemoveThemselvesOrSiblingsWhileNotified) {
    int destroyed = 0;
    CountedRef<RecordingView> parent = makeView({0, 0, 10, 10});
    // The parent becomes the owner of these three raw pointers once they are added. Only the
    // remover is still in the tree after the walk, so it is the only one looked at again.
    auto* remover = new SiblingRemover;
    auto* victim = new CountedView(&destroyed);
    auto* self = new SiblingRemover;
    self->removeSelf = true;
    remover->victim = victim;
    parent->AddChild(remover);
    parent->AddChild(victim);
    parent->AddChild(self);
    parent->NotifySubtree(kNotifyGeometry);
    // The parent held the only lasting reference to the victim, so its removal by the first child
    // destroys it.
    EXPECT_EQ(destroyed, 1);
    ASSERT_EQ(parent->ChildCount(), 1);
    EXPECT_EQ(parent->GetChild(0).get(), remover);
    expectIndicesMatchPositions(*parent);
}

TEST(NodeTree, PathsRootsAndAncestry) {
    CountedRef<RecordingRootNode> root(new RecordingRootNode);
    CountedRef<RecordingView> mid = makeView({0, 0, 10, 10});
    CountedRef<RecordingView> leaf = makeView({0, 0, 5, 5});
    root->AddChild(mid.get());
    mid->AddChild(leaf.get());
    EXPECT_EQ(leaf->GetRoot(), root.get());
    // The path starts at the root and ends with the node itself.
    EXPECT_EQ(leaf->GetAncestorPath(), (std::vector<UI_Node*>{root.get(), mid.get(), leaf.get()}));
    EXPECT_TRUE(leaf->IsDescendantOf(root.get()));
    // A node does not count as its own descendant, so code that means a node or anything below it
    // has to compare the two pointers as well, as DispatchNodeTimer does.
    EXPECT_FALSE(leaf->IsDescendantOf(leaf.get()));
    EXPECT_FALSE(mid->IsDescendantOf(leaf.get()));
    EXPECT_TRUE(leaf->IsShown());
    // Hiding the middle node leaves the leaf's own flag alone, yet the leaf is no longer shown,
    // because an ancestor is hidden.
    mid->SetVisible(false);
    EXPECT_FALSE(leaf->IsShown());
    EXPECT_EQ(mid->GetName(), "UI_SubView");
}

struct DisabledTree : ::testing::Test {
    CountedRef<RecordingView> parent = makeView({0, 0, 10, 10});
    CountedRef<RecordingView> child = makeView({0, 0, 5, 5});
    CountedRef<RecordingView> grandchild = makeView({0, 0, 2, 2});
    void SetUp() override {
        parent->AddChild(child.get());
        child->AddChild(grandchild.get());
    }
    // Masks out the other flags so that a row compares just the node's own disabled bit and the
    // inherited one.
    std::uint32_t disabledBits(UI_Node& node) {
        return node.GetFlags() & (kNodeDisabled | kNodeDisabledByAncestor);
    }
};

TEST_F(DisabledTree, InheritedFlagFollowsTheParentAndStopsBelowADisabledChild) {
    struct Case {
        const char* what;
        std::function<void(DisabledTree&)> act;
        std::uint32_t parentBits, childBits, grandchildBits;
    };
    // The two bits are independent: a node can carry both, and clearing the inherited one must
    // leave its own in place. The row that enables the parent over a disabled child shows why, as
    // the grandchild must stay disabled through the child.
    const Case cases[] = {
        {"disable the parent", [](DisabledTree& t) { t.parent->SetDisabled(true); }, kNodeDisabled,
         kNodeDisabledByAncestor, kNodeDisabledByAncestor},
        {"enable it again", [](DisabledTree& t) { t.parent->SetDisabled(false); }, 0, 0, 0},
        {"disable the child", [](DisabledTree& t) { t.child->SetDisabled(true); }, 0, kNodeDisabled,
         kNodeDisabledByAncestor},
        // The grandchild is already disabled through the child: it stays as it was.
        {"disable the parent over a disabled child", [](DisabledTree& t) { t.parent->SetDisabled(true); },
         kNodeDisabled, kNodeDisabled | kNodeDisabledByAncestor, kNodeDisabledByAncestor},
        {"enable the parent clears the child's inherited flag only",
         [](DisabledTree& t) { t.parent->SetDisabled(false); }, 0, kNodeDisabled, kNodeDisabledByAncestor},
        {"disabling twice changes nothing", [](DisabledTree& t) { t.child->SetDisabled(true); }, 0,
         kNodeDisabled, kNodeDisabledByAncestor},
        {"enable the child", [](DisabledTree& t) { t.child->SetDisabled(false); }, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act(*this);
        EXPECT_EQ(disabledBits(*parent), c.parentBits);
        EXPECT_EQ(disabledBits(*child), c.childBits);
        EXPECT_EQ(disabledBits(*grandchild), c.grandchildBits);
    }
}

TEST_F(DisabledTree, AttachingAndDetachingTakeTheNewParentsState) {
    parent->SetDisabled(true);
    CountedRef<RecordingView> newcomer = makeView({0, 0, 1, 1});
    CountedRef<RecordingView> below = makeView({0, 0, 1, 1});
    // The child is attached before the newcomer joins the disabled parent, so the state has to
    // travel down a subtree that already exists.
    newcomer->AddChild(below.get());
    parent->AddChild(newcomer.get());
    EXPECT_TRUE(newcomer->IsDisabled());
    EXPECT_TRUE(below->IsDisabled());
    // Joining a disabled parent counts as one change of state, not one for each step of attaching.
    EXPECT_EQ(newcomer->enabledChanges, 1);
    parent->RemoveChild(newcomer.get());
    EXPECT_FALSE(newcomer->IsDisabled());
    EXPECT_FALSE(below->IsDisabled());
}

TEST(NodeTransforms, ChainThroughOffsetsAndContentTransforms) {
    core_testing::ScopedRecordingErrorManager errors;
    CountedRef<RecordingRootNode> root(new RecordingRootNode({100, 200, 300, 300}));
    CountedRef<RecordingView> zoomed = makeView({10, 20, 100, 100});
    CountedRef<RecordingView> leaf = makeView({5, 5, 10, 10});
    root->AddChild(zoomed.get());
    zoomed->AddChild(leaf.get());
    // Scaling comes before the offset: x gives 6 * 2 - 2 = 10 and y gives 6 * 4 + 0 = 24.
    zoomed->SetContentTransform({-2, 0, 2, 4});
    // leaf (1, 1) -> zoomed content (6, 6) -> zoomed local (10, 24) -> root (20, 44) -> screen (120, 244).
    EXPECT_EQ(leaf->GetTransformToAncestor(zoomed.get()).Map({1, 1}), (PointT<float>{10, 24}));
    EXPECT_EQ(leaf->LocalToRootPoint({1, 1}), (PointT<float>{120, 244}));
    EXPECT_EQ(leaf->RootToLocalPoint({120, 244}), (PointT<float>{1, 1}));
    // The corner (0, 0) goes to (5, 5) in the content, (8, 20) in zoomed, (18, 40) in the root and
    // (118, 240) on screen. The size is only scaled, from 1 by 1 to 2 by 4.
    EXPECT_EQ(leaf->LocalToRootRect({0, 0, 1, 1}), (RectF{118, 240, 2, 4}));
    EXPECT_EQ(leaf->GetTransformToAncestor(leaf.get()), ScaleOffsetMatrix(true));
    EXPECT_TRUE(errors->reports.empty());

    CountedRef<RecordingView> outsider = makeView({0, 0, 1, 1});
    // A node that is not an ancestor is reported to the error manager once, and the call ends in a
    // thrown int instead of returning a matrix.
    EXPECT_THROW(leaf->GetTransformToAncestor(outsider.get()), int);
    ASSERT_EQ(errors->reports.size(), 1u);
    EXPECT_EQ(errors->reports[0].messageKey, "$$$/zelui/ui/Error/ParentNotFound=Parent not found.");
    EXPECT_EQ(errors->reports[0].category, 103);
    EXPECT_EQ(errors->reports[0].code, 7);
    EXPECT_TRUE(errors->reports[0].flag);
}

// In root coordinates lower covers 10 to 50 and upper 30 to 70 on both axes, so they overlap from
// 30 to 50. The inner view lies inside upper, from 35 to 45.
struct HitFixture : ::testing::Test {
    CountedRef<RecordingRootNode> root{new RecordingRootNode};
    CountedRef<RecordingView> lower = makeView({10, 10, 40, 40});
    CountedRef<RecordingView> upper = makeView({30, 30, 40, 40});
    CountedRef<RecordingView> inner = makeView({5, 5, 10, 10});
    void SetUp() override {
        root->AddChild(lower.get());
        root->AddChild(upper.get());
        upper->AddChild(inner.get());
    }
};

TEST_F(HitFixture, FindChildAtPrefersTheLaterChildAndGoesDeeper) {
    struct Case {
        PointT<float> at;
        bool recurse;
        UI_Node* (*child)(HitFixture&);
        UI_Node* (*deeper)(HitFixture&);
        // FindChildAt rewrites the point it is given into the coordinates of the deepest node hit,
        // and a miss leaves it as it was.
        PointT<float> pointAfter;
    };
    // The point (35, 35) is in both views; upper was added later and wins, giving 35 - 30 = 5.
    // With recursion (37, 37) becomes 7 in upper and then 7 - 5 = 2 in inner. The last point
    // misses because x = 50 is lower's right edge, 10 + 40, which no longer belongs to it.
    const Case cases[] = {
        {{35, 35}, false, [](HitFixture& f) -> UI_Node* { return f.upper.get(); }, nullptr, {5, 5}},
        {{37, 37},
         true,
         [](HitFixture& f) -> UI_Node* { return f.upper.get(); },
         [](HitFixture& f) -> UI_Node* { return f.inner.get(); },
         {2, 2}},
        {{15, 15}, true, [](HitFixture& f) -> UI_Node* { return f.lower.get(); }, nullptr, {5, 5}},
        {{50, 10}, true, nullptr, nullptr, {50, 10}},
    };
    for (const Case& c : cases) {
        PointT<float> point = c.at;
        const ChildHit hit = root->FindChildAt(c.recurse, false, point);
        // A null function in the row stands for no hit expected at that level.
        EXPECT_EQ(hit.found, c.child != nullptr);
        EXPECT_EQ(hit.child.get(), c.child ? c.child(*this) : nullptr);
        EXPECT_EQ(hit.deeper ? hit.deeper->child.get() : nullptr, c.deeper ? c.deeper(*this) : nullptr);
        if (hit.found) {
            EXPECT_EQ(hit.index, hit.child->GetIndex());
        }
        EXPECT_EQ(point, c.pointAfter);
    }
}

TEST_F(HitFixture, HiddenEmptyAndSqueezedChildrenAreNotHit) {
    core_testing::ScopedRecordingErrorManager errors;
    PointT<float> point{35, 35};
    // The empty upper view is passed over, so the search goes on to lower, which also contains
    // (35, 35).
    upper->SetBounds({30, 30, 0, 40});  // visible flag, but no width
    EXPECT_EQ(root->FindChildAt(false, false, point).child.get(), lower.get());
    upper->SetBounds({30, 30, 40, 40});
    upper->SetVisible(false);
    // The hit before this moved the point into lower's coordinates, so it has to be set again.
    point = {35, 35};
    EXPECT_EQ(root->FindChildAt(false, false, point).child.get(), lower.get());
    upper->SetVisible(true);
    // A zero scale cannot be inverted, so no point can be carried into the content. The view
    // itself is still hit, since its bounds are measured in the parent, but the search stops there
    // and reports no error.
    upper->SetContentTransform({0, 0, 0, 0});
    point = {37, 37};
    const ChildHit hit = root->FindChildAt(true, false, point);
    EXPECT_EQ(hit.child.get(), upper.get());
    EXPECT_EQ(hit.deeper, nullptr);
    EXPECT_TRUE(errors->reports.empty());
}

}  // namespace
