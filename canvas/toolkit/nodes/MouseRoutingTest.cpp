/*
 * Exercises mouse routing, filters, cursor requests, capture, hover and focus on a small tree:
 * root holds a and b, and a holds a1. The nodes append what they are asked to one shared log, and
 * the tests compare its text, which fixes the order of calls, the target and the coordinates
 * together. Because the log is global, it is cleared after the tree is built and between the steps
 * of a test.
 */
#include "canvas_nodes/UI_NodeManager.h"
#include "testing/RecordingRootNode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace zelui::ui;
using nodes_testing::makeView;
using nodes_testing::RecordingRootNode;

std::string gLog;

// Logs every mouse, filter and cursor request as "name(target x,y)".
template <typename Base>
class Logging : public Base {
public:
    bool OnMouseEvent(UI_Node* target, const MouseEvent& event) override {
        // Hover updates get their own short mark and return early, so they neither remove the node
        // nor count as handled.
        if (event.kind == kMouseHoverUpdate) {
            gLog += name + "< ";
            return false;
        }
        note(name, target, event.position);
        // The members can still be read after this, because the routing and the fixture both hold
        // the node.
        if (removeSelf) this->GetParentContainer()->RemoveChild(this);
        return handles;
    }
    bool FilterMouseEvent(UI_Node* target, const MouseEvent& event) override {
        note("filter:" + name, target, event.position);
        return filters;
    }
    bool AdjustCursor(UI_Node* target, const PointT<float>& point, std::uint8_t) override {
        note("cursor:" + name, target, point);
        return handles;
    }
    bool FilterKeyEvent(UI_Node*, KeyboardEvent&) override {
        gLog += "key:" + name + " ";
        return filters;
    }
    void OnHoverChanged() override { gLog += name + "h "; }
    bool AcceptsFocus() override { return true; }

    static void note(const std::string& who, UI_Node* target, const PointT<float>& p) {
        gLog += who + "(" + nameOf(target) + " " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)) +
                ") ";
    }
    static std::string nameOf(UI_Node* node) {
        // Each instantiation of Logging is a separate type with no common base that has the name,
        // so both are tried. A null or other node gives "?".
        if (auto* view = dynamic_cast<Logging<UI_SubView>*>(node)) return view->name;
        if (auto* root = dynamic_cast<Logging<RecordingRootNode>*>(node)) return root->name;
        return "?";
    }

    std::string name;
    bool handles = false;
    bool filters = false;
    bool removeSelf = false;
};

using LoggingView = Logging<UI_SubView>;
using LoggingRoot = Logging<RecordingRootNode>;

// The manager is declared first, so it is built before the nodes and destroyed after them.
struct RoutedTree : ::testing::Test {
    UI_NodeManager manager;
    CountedRef<LoggingRoot> root{new LoggingRoot};
    // b overlaps a and comes later, so it is on top where they meet.
    CountedRef<LoggingView> a = view("a", {0, 0, 50, 50}), a1 = view("a1", {10, 10, 20, 20}),
                            b = view("b", {40, 40, 50, 50});

    static CountedRef<LoggingView> view(const char* name, RectF bounds) {
        CountedRef<LoggingView> v = makeView<LoggingView>(bounds);
        v->name = name;
        return v;
    }
    void SetUp() override {
        root->name = "root";
        root->AddChild(a.get());
        a->AddChild(a1.get());
        root->AddChild(b.get());
        gLog.clear();
    }
    static MouseEvent press(float x, float y) {
        return MouseEvent({x, y}, kButtonLeft, kMousePress, 1, 0, OS_Event(), 0);
    }
    bool route(float x, float y) { return UI_Node::RouteMouseEvent(root.get(), press(x, y), {x, y}, false); }
};

TEST_F(RoutedTree, TheDeepestNodeSeesTheEventFirstThenEachAncestorInItsOwnCoordinates) {
    // Each level gets the point relative to its own origin: a1 starts at (10, 10) in a, so (15,
    // 17) becomes (5, 7), while a starts at (0, 0) and sees the same numbers as root.
    EXPECT_FALSE(route(15, 17));
    EXPECT_EQ(gLog, "a1(a1 5,7) a(a1 15,17) root(a1 15,17) ");

    gLog.clear();
    // An ancestor that handles the event ends the way up, so root is not asked.
    a->handles = true;
    EXPECT_TRUE(route(15, 17));
    EXPECT_EQ(gLog, "a1(a1 5,7) a(a1 15,17) ");

    gLog.clear();
    EXPECT_FALSE(route(45, 45));
    EXPECT_EQ(gLog, "b(b 5,5) root(b 45,45) ") << "the later of two overlapping children wins";

    gLog.clear();
    EXPECT_FALSE(route(95, 5));
    EXPECT_EQ(gLog, "root(root 95,5) ");
}

TEST_F(RoutedTree, DisabledNodesNeverHandleButTheirAncestorsStillAreAsked) {
    a1->handles = true;
    a->SetDisabled(true);
    gLog.clear();
    EXPECT_FALSE(route(15, 15));
    // Disabling a also silences a1, though a1 would have handled the event. The target passed to
    // root is still a1.
    EXPECT_EQ(gLog, "root(a1 15,15) ");
}

TEST_F(RoutedTree, MouseFiltersSeeTheEventBeforeTheTargetWhileTheirGuardLives) {
    // The filter is never added to the tree; being registered with the manager is enough for it to
    // be asked.
    CountedRef<LoggingView> filter = view("f", {0, 0, 1, 1});
    {
        UI_NodeManager::AddAndRemoveMouseEventFilterNode guard(manager, filter.get());
        filter->filters = true;
        EXPECT_TRUE(route(15, 15));
        // A filter is asked when the routing stands at the target, so it gets the target's
        // coordinates, (5, 5), and not its own. Answering true keeps the event from the target and
        // its ancestors.
        EXPECT_EQ(gLog, "filter:f(a1 5,5) ");
        gLog.clear();
        filter->filters = false;
        EXPECT_FALSE(route(15, 15));
        EXPECT_EQ(gLog, "filter:f(a1 5,5) a1(a1 5,5) a(a1 15,15) root(a1 15,15) ");
    }
    EXPECT_TRUE(manager.MouseFilterNodes().empty());
    // A guard made with a null node registers nothing.
    UI_NodeManager::AddAndRemoveMouseEventFilterNode none(manager, nullptr);
    EXPECT_TRUE(manager.MouseFilterNodes().empty());
}

TEST_F(RoutedTree, AHandlerMayTakeItsOwnNodeOutWhileTheEventTravelsUp) {
    a1->removeSelf = true;
    EXPECT_FALSE(route(15, 15));
    // Each level kept its node and point on the way down, so a and root are still asked with the
    // right coordinates after a1 has left the tree.
    EXPECT_EQ(gLog, "a1(a1 5,5) a(a1 15,15) root(a1 15,15) ");
    EXPECT_EQ(a->ChildCount(), 0);
}

TEST_F(RoutedTree, CursorRequestsGoDownThenUpThroughTheStartingNodesAncestors) {
    EXPECT_FALSE(UI_Node::AdjustCursorAt(a.get(), {15, 15}, 0));
    // The search starts at a, so root is reached only by the second part, which climbs through the
    // parents and maps the point at each step.
    EXPECT_EQ(gLog, "cursor:a1(a1 5,5) cursor:a(a1 15,15) cursor:root(a1 15,15) ");

    // A capture takes every cursor request, in its owner's coordinates.
    struct CursorCapture : InputCapture {
        using InputCapture::InputCapture;
        bool AdjustCursor(const PointT<float>& p, std::uint8_t) override {
            seen = p;
            return true;
        }
        PointT<float> seen;
    };
    CountedRef<CursorCapture> capture(new CursorCapture(MouseEvent(), b.get()));
    manager.StartCapture(capture.get());
    gLog.clear();
    EXPECT_TRUE(UI_Node::AdjustCursorAt(a.get(), {45, 47}, 0));
    EXPECT_EQ(gLog, "");
    // The point is given in a, which shares root's origin, and b starts at (40, 40): (45, 47)
    // becomes (5, 7).
    EXPECT_EQ(capture->seen, (PointT<float>{5, 7}));
    // No button release is sent in this test, so the capture has to be ended by hand.
    manager.EndCapture(false);
}

TEST_F(RoutedTree, CaptureSeesMouseEventsInItsOwnersCoordinatesAndEndsOnItsButtonsRelease) {
    struct Recording : InputCapture {
        using InputCapture::InputCapture;
        bool OnMouseEvent(const MouseEvent& event) override {
            positions.push_back(event.position);
            // The capture's own answer does not matter to the caller: CaptureMouseEvent is
            // expected to report true even so.
            return false;
        }
        std::vector<PointT<float>> positions;
    };
    // The press carries the left button, and the release below is built from the same helper, so
    // the two match and the capture ends.
    CountedRef<Recording> capture(new Recording(press(15, 15), a1.get()));
    manager.StartCapture(capture.get());
    MouseEvent move = press(30, 40);
    move.kind = kMouseMove;
    EXPECT_TRUE(manager.CaptureMouseEvent(root.get(), move));
    MouseEvent release = press(31, 41);
    release.kind = kMouseRelease;
    EXPECT_TRUE(manager.CaptureMouseEvent(root.get(), release));
    // The events are in root's coordinates and a1 lies at (10, 10) there, so (30, 40) becomes (20,
    // 30). The release itself is delivered too, before the capture ends.
    EXPECT_EQ(capture->positions, (std::vector<PointT<float>>{{20, 30}, {21, 31}}));
    EXPECT_FALSE(manager.HasCapture());
    // Ending through the button's release is the normal end, not a cancellation.
    EXPECT_FALSE(capture->IsCancelled());
    EXPECT_FALSE(manager.CaptureMouseEvent(root.get(), move)) << "no capture, nothing taken";
}

TEST_F(RoutedTree, HoverFollowsTheDeepestNodeUnderTheMouseAndClearsBelowALeftWindow) {
    const auto hoverAt = [&](float x, float y) {
        MouseEvent move = press(x, y);
        move.kind = kMouseMove;
        manager.UpdateHoverAt(root.get(), move);
    };
    hoverAt(15, 15);
    EXPECT_EQ(manager.HoveredNode(), a1.get());
    // Hover is gained from the top down, and the ancestors of the deepest node are told as well.
    EXPECT_EQ(gLog, "rooth ah a1h ");
    gLog.clear();
    hoverAt(16, 16);
    EXPECT_EQ(gLog, "") << "the same node: nothing changes";
    hoverAt(95, 5);
    EXPECT_EQ(manager.HoveredNode(), root.get());
    // The nodes being left first get a hover update, then the notice that their hover changed,
    // both from the top down. root is told last, as it is now the deepest node itself.
    EXPECT_EQ(gLog, "a< a1< ah a1h rooth ");
    EXPECT_TRUE(root->IsHovered(true));
    EXPECT_FALSE(a->IsHovered(false));

    hoverAt(15, 15);
    gLog.clear();
    manager.ClearHoverBelow(press(0, 0), a.get());
    EXPECT_EQ(manager.HoveredNode(), root.get());
    // Hover falls back to the parent of the left node, but root gets no notice here, unlike in the
    // move to (95, 5).
    EXPECT_EQ(gLog, "a< a1< ah a1h ") << "only the nodes from the left node down lose the hover";
    EXPECT_FALSE(a->IsHovered(false));
    EXPECT_FALSE(a1->IsHovered(false));
    manager.ClearHoverBelow(press(0, 0), b.get());
    EXPECT_EQ(manager.HoveredNode(), root.get()) << "b is not on the hovered path";
}

TEST_F(RoutedTree, KeyFiltersAreAskedNewestFirstAndAModifierChangeAdjustsTheCursor) {
    CountedRef<LoggingView> older = view("older", {0, 0, 1, 1}), newer = view("newer", {0, 0, 1, 1});
    UI_NodeManager::AddAndRemoveKeyEventFilterNode first(manager, older.get());
    UI_NodeManager::AddAndRemoveKeyEventFilterNode second(manager, newer.get());
    KeyboardEvent key;
    key.kind = kKeyDown;
    EXPECT_FALSE(manager.FilterKeyEvent(root.get(), key));
    // Neither filter takes the key, so both are asked, starting with the one registered last.
    EXPECT_EQ(gLog, "key:newer key:older ");

    gLog.clear();
    newer->filters = true;
    // The cursor request needs a node under the mouse to start from.
    manager.SetMouseNode(root.get());
    key.modifiers = kModifierShift;
    EXPECT_TRUE(manager.FilterKeyEvent(root.get(), key));
    EXPECT_NE(gLog.find("cursor:root("), std::string::npos) << gLog;
    // These ten characters are exactly "key:newer ", which shows that the cursor is adjusted
    // before the filters run and that older is not asked once newer has taken the key.
    EXPECT_EQ(gLog.substr(gLog.size() - 10), "key:newer ");
    EXPECT_EQ(manager.lastModifiers, kModifierShift);

    gLog.clear();
    // The previous call stored the modifiers in lastModifiers, so this one finds no change.
    EXPECT_TRUE(manager.FilterKeyEvent(root.get(), key));
    EXPECT_EQ(gLog, "key:newer ") << "the same modifiers: no cursor request";
}

TEST_F(RoutedTree, DeactivatingReleasesTheFocusAndReactivatingGivesItBack) {
    a1->TakeFocus();
    manager.SetApplicationActive(false);
    EXPECT_EQ(manager.FocusNode(), nullptr);
    EXPECT_FALSE(a1->InFocusChain());
    // Ancestors belong to the focus chain too, so releasing the focus must clear them along with
    // a1.
    EXPECT_FALSE(root->InFocusChain());
    manager.SetApplicationActive(true);
    EXPECT_EQ(manager.FocusNode(), a1.get());

    // While the application is inactive, activating a window whose node held the focus
    // before leaves it alone; another window's node forgets the old focus and takes it.
    manager.SetApplicationActive(false);
    manager.applicationActive = false;
    EXPECT_TRUE(a->OnActivate(1));
    // a contains a1, the node that lost the focus, so its activation is reported as handled
    // without moving the focus.
    EXPECT_EQ(manager.FocusNode(), nullptr);
    EXPECT_TRUE(b->OnActivate(1));
    EXPECT_EQ(manager.FocusNode(), b.get());
    EXPECT_FALSE(b->OnActivate(kActivationDeactivated)) << "inactive: a deactivation changes nothing";
    // Set directly, so that only the flag changes and no focus is given back before the
    // deactivation below.
    manager.applicationActive = true;
    EXPECT_FALSE(b->OnActivate(kActivationDeactivated));
    EXPECT_EQ(manager.FocusNode(), root.get()) << "released to the parent";
}

}  // namespace
