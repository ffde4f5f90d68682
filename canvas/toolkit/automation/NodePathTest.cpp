// Node paths name controls by the names of the nodes from a top-level window down,
// so that a recording finds the same controls in another run.
#include "canvas_automation/Action.h"
#include "canvas_automation/NodePath.h"
#include "canvas_windows/OS_Dialog.h"
#include "testing/WindowTesting.h"

#include <gtest/gtest.h>

namespace {

using namespace windows_testing;
using zelui::automateui::KeyboardAction;
using zelui::automateui::MouseAction;
using zelui::automateui::NodePath;
using zelui::automateui::NodePathElement;
using zelui::automateui::PathOf;
using zelui::automateui::ResolveNodePath;

class NodePaths : public ToolkitTest {};

CountedRef<FillView> namedView(UI_Node* parent, RectF bounds, const char* name) {
    auto view = addView(parent, bounds, ColorRGBA{1, 0, 0, 1});
    view->SetName(name);
    return view;
}

TEST_F(NodePaths, SameNamedSiblingsCountThoseAboveAndToTheLeft) {
    CountedRef<TestWindow> window(new TestWindow({100, 100, 300, 200}));
    auto panel = namedView(window.get(), {0, 0, 300, 200}, "Panel");
    // Added in an order that is not the reading order, so the index comes from the
    // positions and not from the child list.
    auto right = namedView(panel.get(), {60, 10, 20, 20}, "Cell");
    auto below = namedView(panel.get(), {0, 40, 20, 20}, "Cell");
    auto left = namedView(panel.get(), {10, 10, 20, 20}, "Cell");
    auto unique = namedView(panel.get(), {100, 100, 20, 20}, "Unique");

    // Cells at (10, 10) and (60, 10) share a row, so left comes first; the one at (0, 40) is lower
    // and comes third although it lies furthest left. The unique name gets 0.
    const struct {
        FillView* view;
        std::int32_t index;
    } cases[] = {{left.get(), 1}, {right.get(), 2}, {below.get(), 3}, {unique.get(), 0}};
    for (const auto& c : cases) {
        const NodePath path = PathOf(c.view);
        // The first number is the relationship: 0 for the top-level window, 1 for a child of the
        // node before it.
        const NodePath expected{{0, "TestWindow", -1}, {1, "Panel", 0}, {1, c.view->GetName(), c.index}};
        EXPECT_EQ(path, expected) << c.index;
        EXPECT_EQ(ResolveNodePath(path), c.view) << c.index;
    }
    // A window's own path has one element, which resolves without any step to a child.
    EXPECT_EQ(ResolveNodePath(PathOf(window.get())), window.get());
}

TEST_F(NodePaths, AnIndexThatNoLongerFitsFallsBackToTheName) {
    CountedRef<TestWindow> window(new TestWindow());
    auto only = namedView(window.get(), {0, 0, 20, 20}, "Cell");
    // One Cell has no same-named sibling, so its index is 0 and 2 matches nothing; the fallback
    // then takes the only Cell.
    EXPECT_EQ(ResolveNodePath({{0, "TestWindow", -1}, {1, "Cell", 2}}), only.get());
    // An index of -1 takes children of that name whatever their place.
    EXPECT_EQ(ResolveNodePath({{0, "TestWindow", -1}, {1, "Cell", -1}}), only.get());
    EXPECT_EQ(ResolveNodePath({{0, "TestWindow", -1}, {1, "Missing", 0}}), nullptr);
    // Relationship 3 climbs back to the parent, so the path ends at the window it began with.
    EXPECT_EQ(ResolveNodePath({{0, "TestWindow", -1}, {1, "Cell", 0}, {3, "TestWindow", -1}}), window.get());
    EXPECT_EQ(ResolveNodePath({}), nullptr);
}

TEST_F(NodePaths, APathMatchingTwoNodesFindsNoneAndItsActionFails) {
    CountedRef<TestWindow> first(new TestWindow({100, 100, 200, 150}));
    CountedRef<TestWindow> second(new TestWindow({400, 100, 200, 150}));
    auto a = namedView(first.get(), {0, 0, 20, 20}, "Cell");
    auto b = namedView(second.get(), {0, 0, 20, 20}, "Cell");
    const NodePath path = PathOf(a.get());
    // Both windows have the same name and one Cell each, so nothing in the path tells them apart.
    ASSERT_EQ(path, PathOf(b.get()));
    EXPECT_EQ(ResolveNodePath(path), nullptr);

    zelui::ui::CountedRef<KeyboardAction> key(new KeyboardAction);
    key->path = path;
    key->type = zelui::automateui::kKeyActionPress;
    key->virtualKey = 'K';
    // Execute fails because the path finds no node, instead of sending the key to whatever has the
    // focus.
    EXPECT_FALSE(key->Execute());
    zelui::ui::CountedRef<MouseAction> mouse(new MouseAction);
    mouse->path = path;
    mouse->type = zelui::automateui::kMouseActionMove;
    EXPECT_FALSE(mouse->Execute());
    // A key sent in spite of the failure would turn up here once the messages are pumped.
    first->keys.clear();
    pumpMessages();
    EXPECT_TRUE(first->keys.empty());
}

// A dialog of the same name raised from another window is not on the path.
TEST_F(NodePaths, ADialogIsFoundOnlyUnderItsOwnParent) {
    CountedRef<TestWindow> first(new TestWindow({100, 100, 200, 150}));
    CountedRef<TestWindow> second(new TestWindow({400, 100, 200, 150}));
    // With the second window renamed, the path's first element fits one window, and only the
    // parent check can tell the two dialogs apart.
    second->SetName("OtherWindow");
    CountedRef<zelui::ui::OS_Dialog> mine(new zelui::ui::OS_Dialog(u"D", 0, 0, {200, 100}, false, first.get()));
    CountedRef<zelui::ui::OS_Dialog> other(new zelui::ui::OS_Dialog(u"D", 0, 0, {200, 100}, false, second.get()));
    auto field = namedView(mine->GetContent(), {5, 5, 20, 20}, "Field");
    namedView(other->GetContent(), {5, 5, 20, 20}, "Field");

    const NodePath path = PathOf(field.get());
    // Window, dialog and field give at least three elements; nodes between the last two may add
    // more.
    ASSERT_GE(path.size(), 3u);
    EXPECT_EQ(path[0], (NodePathElement{0, "TestWindow", -1}));
    EXPECT_EQ(path[1], (NodePathElement{2, "OS_Dialog", -1}));
    EXPECT_EQ(ResolveNodePath(path), field.get());
    mine->Dismiss();
    other->Dismiss();
}

}  // namespace
