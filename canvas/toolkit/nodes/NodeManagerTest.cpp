/*
 * Checks how UI_NodeManager tracks the focus, the hovered node, the modal stack and the mouse
 * capture while nodes are moved, removed and destroyed. The tests act on a small fixed tree and
 * then compare the manager's pointers, the flags on the nodes and a log of the notices that were
 * sent. The log is one string shared by the views, so it shows the order of calls across nodes and
 * not just their number. Nodes find the manager through its global pointer, so one has to exist
 * before a node takes the focus. The capture tests build on the same tree and start with a capture
 * already running.
 */
#include "canvas_nodes/InputCapture.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "testing/RecordingRootNode.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace zelui::ui;
using nodes_testing::makeView;
using nodes_testing::RecordingRootNode;

// A view that takes the focus and writes what happens to it into a shared log.
class FocusView : public UI_SubView {
public:
    FocusView() = default;
    bool AcceptsFocus() override { return accepts; }
    void OnFocusIn() override { log += name + "+ "; }
    void OnFocusOut() override { log += name + "- "; }
    void OnFocusChanged() override { log += name + "! "; }
    void OnHoverChanged() override { log += name + "h "; }
    // Logs hover updates only and returns false for every event, so the view never counts as
    // having handled the mouse.
    bool OnMouseEvent(UI_Node*, const MouseEvent& event) override {
        if (event.kind == kMouseHoverUpdate) log += name + "< ";
        return false;
    }

    // Outlives each test because it is static; the fixture therefore clears it on both sides of a
    // test.
    static inline std::string log;
    std::string name;
    // Cleared by a test to make the view refuse the focus.
    bool accepts = true;
};

// The manager is the first member, so it is there before the nodes and is destroyed after them; a
// node that goes away can still be taken out of the manager's records. The tree is root over a and
// b, with a1 and a2 below a.
struct ManagedTree : ::testing::Test {
    UI_NodeManager manager;
    CountedRef<RecordingRootNode> root{new RecordingRootNode};
    CountedRef<FocusView> a = named("a"), a1 = named("a1"), a2 = named("a2"), b = named("b");

    static CountedRef<FocusView> named(const char* name) {
        CountedRef<FocusView> view = makeView<FocusView>({0, 0, 10, 10});
        view->name = name;
        return view;
    }
    void SetUp() override {
        root->AddChild(a.get());
        a->AddChild(a1.get());
        a->AddChild(a2.get());
        root->AddChild(b.get());
        // Cleared after the tree is built, so a test's log starts with its own actions.
        FocusView::log.clear();
    }
    void TearDown() override { FocusView::log.clear(); }
    // Collects the nodes whose flag is set, in the fixed order root, a, a1, a2, b. It does not
    // follow parent links, so a stale flag left on a sibling shows up as an extra entry.
    std::vector<UI_Node*> focusChain() {
        std::vector<UI_Node*> chain;
        for (UI_Node* n : {static_cast<UI_Node*>(root.get()), static_cast<UI_Node*>(a.get()),
                           static_cast<UI_Node*>(a1.get()), static_cast<UI_Node*>(a2.get()),
                           static_cast<UI_Node*>(b.get())})
            if (n->InFocusChain()) chain.push_back(n);
        return chain;
    }
    // The same walk as for the focus, over the hover flag.
    std::vector<UI_Node*> hoverPath() {
        std::vector<UI_Node*> path;
        for (UI_Node* n : {static_cast<UI_Node*>(root.get()), static_cast<UI_Node*>(a.get()),
                           static_cast<UI_Node*>(a1.get()), static_cast<UI_Node*>(a2.get()),
                           static_cast<UI_Node*>(b.get())})
            if (n->GetFlags() & kNodeHovered) path.push_back(n);
        return path;
    }
};

TEST_F(ManagedTree, FocusMovesAlongTheTwoPathsBelowTheirCommonAncestor) {
    EXPECT_TRUE(a1->TakeFocus());
    EXPECT_EQ(manager.FocusNode(), a1.get());
    EXPECT_EQ(focusChain(), (std::vector<UI_Node*>{root.get(), a.get(), a1.get()}));
    EXPECT_EQ(root->focusIns, 1);
    // The focus-in notices go from the top down, and the change notices follow only after the last
    // of them.
    EXPECT_EQ(FocusView::log, "a+ a1+ a! a1! ");

    FocusView::log.clear();
    EXPECT_TRUE(a2->TakeFocus());
    EXPECT_EQ(focusChain(), (std::vector<UI_Node*>{root.get(), a.get(), a2.get()}));
    // Neither a nor the root is told anything, because both stay in the chain; only the parts
    // below their common ancestor a get notices.
    EXPECT_EQ(FocusView::log, "a1- a2+ a1! a2! ");
    EXPECT_EQ(manager.PreviousFocusNode(), a1.get());
    // With true the question is about the node itself, with false a focus anywhere below it counts
    // as well, which is why a answers differently in the next two lines.
    EXPECT_TRUE(a2->HasFocus(true));
    EXPECT_TRUE(a->HasFocus(false));
    EXPECT_FALSE(a->HasFocus(true));

    // Up to an ancestor: the ancestor is the end node of an empty part and keeps its flag.
    FocusView::log.clear();
    a->TakeFocus();
    EXPECT_EQ(focusChain(), (std::vector<UI_Node*>{root.get(), a.get()}));
    // a gets a focus-in although it was in the chain already, since it now holds the focus itself.
    EXPECT_EQ(FocusView::log, "a2- a+ a2! a! ");
    // Back at zero after every move, so no focus change is left half open.
    EXPECT_EQ(manager.focusNesting, 0);
}

TEST_F(ManagedTree, ANodeThatRefusesTheFocusPassesItUp) {
    a1->accepts = false;
    // The answer is about a1 itself and stays false even though its parent took the focus.
    EXPECT_FALSE(a1->TakeFocus());
    EXPECT_EQ(manager.FocusNode(), a.get());
}

TEST_F(ManagedTree, ReleaseAndYieldHandTheFocusToTheParent) {
    a1->TakeFocus();
    // a does not hold the focus itself, a1 below it does. Being on the focus path is enough, and
    // the focus goes to the parent of a, not to the parent of a1.
    a->ReleaseFocus();
    EXPECT_EQ(manager.FocusNode(), root.get());
    EXPECT_EQ(manager.PreviousFocusNode(), a1.get());
    EXPECT_EQ(focusChain(), (std::vector<UI_Node*>{root.get()}));
    b->ReleaseFocus();  // not on the focus path: nothing happens
    EXPECT_EQ(manager.FocusNode(), root.get());

    a2->TakeFocus();
    // Here the node that yields is the focus node, so its direct parent a receives the focus.
    EXPECT_TRUE(a2->YieldFocus());
    EXPECT_EQ(manager.FocusNode(), a.get());
    EXPECT_EQ(focusChain(), (std::vector<UI_Node*>{root.get(), a.get()}));
}

TEST_F(ManagedTree, TakeFocusUnlessWithinLeavesAFocusBelowAlone) {
    a1->TakeFocus();
    // The focus is on a1 inside a, so nothing moves. For b, which has no focus below it, the same
    // call further down acts like TakeFocus.
    a->TakeFocusUnlessWithin();
    EXPECT_EQ(manager.FocusNode(), a1.get());
    b->TakeFocusUnlessWithin();
    EXPECT_EQ(manager.FocusNode(), b.get());
}

TEST_F(ManagedTree, RemovingTheFocusedSubtreeHandsTheFocusToTheContainerSilently) {
    a2->TakeFocus();
    FocusView::log.clear();
    root->RemoveChild(a.get());
    EXPECT_EQ(manager.FocusNode(), root.get());
    // The removed views are not told that they lost the focus; only the manager's pointer and the
    // flags change.
    EXPECT_EQ(FocusView::log, "");
    EXPECT_EQ(focusChain(), (std::vector<UI_Node*>{root.get()}));
}

TEST_F(ManagedTree, DestroyingTheFocusedNodeLeavesNoFocusAndSendsNothing) {
    CountedRef<FocusView> lone = named("lone");
    lone->TakeFocus();
    EXPECT_EQ(manager.FocusNode(), lone.get());
    FocusView::log.clear();
    // Drops the test's reference, the last one. The manager must not keep the view alive, and has
    // to forget it as current and as previous focus.
    lone.reset();
    EXPECT_EQ(manager.FocusNode(), nullptr);
    EXPECT_EQ(manager.PreviousFocusNode(), nullptr);
    EXPECT_EQ(FocusView::log, "");
}

TEST_F(ManagedTree, HoverFlagsFollowTheHoveredNodesPath) {
    const MouseEvent move({1, 1}, 0, kMouseMove, 0, 0, OS_Event(), 0);
    manager.SetHoveredNode(a1.get(), move);
    EXPECT_EQ(hoverPath(), (std::vector<UI_Node*>{root.get(), a.get(), a1.get()}));
    EXPECT_TRUE(a1->IsHovered(true));
    EXPECT_FALSE(a->IsHovered(true));
    EXPECT_TRUE(a->IsHovered(false));
    FocusView::log.clear();
    manager.SetHoveredNode(b.get(), move);
    EXPECT_EQ(hoverPath(), (std::vector<UI_Node*>{root.get(), b.get()}));
    // The old path hears of the mouse first, from the top down, while the change notices come
    // afterwards: those of the nodes left behind, then that of b. The root is on both paths and
    // has no part in this.
    EXPECT_EQ(FocusView::log, "a< a1< ah a1h bh ");
    // Down to a node below the hovered one, and back up to an ancestor.
    manager.SetHoveredNode(a.get(), move);
    manager.SetHoveredNode(a2.get(), move);
    EXPECT_EQ(hoverPath(), (std::vector<UI_Node*>{root.get(), a.get(), a2.get()}));
    manager.SetHoveredNode(a.get(), move);
    EXPECT_EQ(hoverPath(), (std::vector<UI_Node*>{root.get(), a.get()}));
}

TEST_F(ManagedTree, RemovedHoveredChildHandsTheHoverToItsContainer) {
    const MouseEvent move({1, 1}, 0, kMouseMove, 0, 0, OS_Event(), 0);
    manager.SetHoveredNode(b.get(), move);
    // Removing all children at once has to give the same result as removing the hovered one: the
    // hover falls back to the container.
    root->RemoveAllChildren();
    EXPECT_EQ(manager.HoveredNode(), root.get());

    // A tree of its own whose top node is destroyed: nothing is left to hover.
    CountedRef<FocusView> parent = named("p");
    CountedRef<FocusView> child = named("c");
    parent->AddChild(child.get());
    manager.SetHoveredNode(child.get(), move);
    // The child's handle goes while its parent still stands, and the parent after it, so the
    // manager's pointer must survive both steps without pointing at a dead node.
    child.reset();
    parent.reset();
    EXPECT_EQ(manager.HoveredNode(), nullptr);
}

TEST_F(ManagedTree, ModalStackKeepsOneEntryPerNodeAndRestoresTheSavedFocus) {
    a1->TakeFocus();
    manager.PushModal(b.get());
    // A second push of the same node adds no entry, so one pop is enough to undo both.
    manager.PushModal(b.get());
    ASSERT_EQ(manager.ModalStack().size(), 1u);
    // The saved focus is the node that held it when b was pushed, which is what the pop further
    // down hands back.
    EXPECT_EQ(manager.ModalStack().back().savedFocus, a1.get());
    b->TakeFocus();
    manager.PopModal(a.get());  // not on top: nothing
    EXPECT_EQ(manager.ModalStack().size(), 1u);
    manager.PopModal(b.get());
    EXPECT_TRUE(manager.ModalStack().empty());
    EXPECT_EQ(manager.FocusNode(), a1.get());

    // A saved focus taken out of the tree meanwhile is replaced by its container.
    manager.PushModal(b.get());
    // Takes the saved a1 away while b is still on the stack, so the entry must move on to a before
    // a1 is destroyed in the next line.
    a->RemoveChild(a1.get());
    a1.reset();
    EXPECT_EQ(manager.ModalStack().back().savedFocus, a.get());
    manager.PopModal(b.get());
    EXPECT_EQ(manager.FocusNode(), a.get());

    // A saved focus that is destroyed is forgotten: popping leaves no focus.
    CountedRef<FocusView> lone = named("lone");
    lone->TakeFocus();
    manager.PushModal(b.get());
    lone.reset();
    EXPECT_EQ(manager.ModalStack().back().savedFocus, nullptr);
    manager.PopModal(b.get());
    // Nothing is put in place of a destroyed saved focus, because the lone view had no container
    // to fall back on.
    EXPECT_EQ(manager.FocusNode(), nullptr);
}

// A capture that records its life and can be told to take releases.
class RecordingCapture : public InputCapture {
public:
    using InputCapture::InputCapture;
    void OnBegin() override { log += "begin "; }
    // Reads the cancelled flag, so the flag has to be set before this is called.
    void OnEnd() override { log += IsCancelled() ? "cancelled " : "ended "; }
    // Returning true keeps the release from ending the capture. Any other event is left unhandled.
    bool OnMouseEvent(const MouseEvent& event) override {
        return event.kind == kMouseRelease && takesReleases;
    }
    // Logged and then declined, which leaves Escape to the capture's own handling.
    bool OnKeyEvent(KeyboardEvent&) override {
        log += "key ";
        return false;
    }
    std::string log;
    bool takesReleases = false;
};

// Runs each test with a left-button capture owned by a1 already active. The message is declared
// ahead of the press event that is built from it.
struct CaptureFixture : ManagedTree {
    OS_Event message;
    MouseEvent press{{1, 1}, kButtonLeft, kMousePress, 1, 0, message, 0};
    // Has no owner and is never started; SetUp replaces it with the capture under test.
    CountedRef<RecordingCapture> capture{new RecordingCapture(press, nullptr)};
    void SetUp() override {
        // Has to come first: the capture's owner a1 must hang below the root, which is the node
        // that counts mouse captures and releases.
        ManagedTree::SetUp();
        capture = CountedRef<RecordingCapture>(new RecordingCapture(press, a1.get()));
        manager.StartCapture(capture.get());
    }
    static KeyboardEvent escape(std::uint8_t modifiers) {
        KeyboardEvent key;
        key.kind = kKeyDown;
        key.virtualKey = VK_ESCAPE;
        key.modifiers = modifiers;
        return key;
    }
};

TEST_F(CaptureFixture, BeginsHoldingTheMouseAndAStartReplacesTheActiveCapture) {
    EXPECT_EQ(capture->log, "begin ");
    EXPECT_TRUE(capture->HasMouseCaptured());
    EXPECT_EQ(root->mouseCaptures, 1);
    // The capture is found under its owner only, not under the owner's parent, while null asks for
    // whichever capture is active.
    EXPECT_EQ(manager.GetActiveCaptureFor(a1.get()), capture.get());
    EXPECT_EQ(manager.GetActiveCaptureFor(a.get()), nullptr);
    EXPECT_EQ(manager.GetActiveCaptureFor(nullptr), capture.get());

    CountedRef<RecordingCapture> second(new RecordingCapture(press, b.get()));
    manager.StartCapture(second.get());
    // Starting another capture cancels the running one and gives its mouse back before the new one
    // takes over.
    EXPECT_EQ(capture->log, "begin cancelled ");
    EXPECT_TRUE(capture->IsEnding());
    EXPECT_FALSE(capture->HasMouseCaptured());
    EXPECT_EQ(root->mouseReleases, 1);
    EXPECT_EQ(manager.GetCapture().get(), second.get());
}

TEST_F(CaptureFixture, EscapeWithoutModifiersCancelsButShiftEscapeDoesNot) {
    struct Case {
        std::uint8_t modifiers;
        bool stillActive;
    };
    // Shift comes first because that key leaves the capture running; Caps Lock does not count as a
    // modifier here, so the second key ends it.
    for (const Case c : {Case{kModifierShift, true}, Case{kModifierCapsLock, false}}) {
        KeyboardEvent key = escape(c.modifiers);
        EXPECT_TRUE(capture->DispatchKeyEvent(key));
        EXPECT_EQ(manager.HasCapture(), c.stillActive) << int(c.modifiers);
    }
    // Both keys reached OnKeyEvent before Escape was acted on, so a capture gets the chance to
    // take the key itself.
    EXPECT_EQ(capture->log, "begin key key cancelled ");
    EXPECT_TRUE(capture->IsCancelled());
}

TEST_F(CaptureFixture, ReleasingTheStartingButtonEndsItUnlessTheCaptureTakesTheRelease) {
    const MouseEvent otherRelease({2, 2}, kButtonRight, kMouseRelease, 1, 0, message, 0);
    const MouseEvent release({3, 3}, kButtonLeft, kMouseRelease, 1, 0, message, 0);
    // The capture began with the left button, so letting go of the right one does not end it,
    // though the event still counts as handled.
    EXPECT_TRUE(capture->DispatchMouseEvent(otherRelease));
    EXPECT_TRUE(manager.HasCapture());
    capture->takesReleases = true;
    EXPECT_TRUE(capture->DispatchMouseEvent(release));
    EXPECT_TRUE(manager.HasCapture());
    capture->takesReleases = false;
    EXPECT_TRUE(capture->DispatchMouseEvent(release));
    EXPECT_FALSE(manager.HasCapture());
    EXPECT_EQ(capture->log, "begin ended ");
    EXPECT_FALSE(capture->IsCancelled());
    // The capture keeps the last event it was given, even after it has ended.
    EXPECT_EQ(capture->CurrentEvent().position, (PointT<float>{3, 3}));
}

// Uses no fixture, because a fixture's manager would already be installed and the first check
// needs there to be none.
TEST(NodeManagerGlobal, InstallsItselfAndEndsItsCaptureWhenDestroyed) {
    EXPECT_EQ(UI_NodeManager::Get(), nullptr);
    CountedRef<RecordingRootNode> root(new RecordingRootNode);
    // Declared outside the block so that its log can still be read once the manager is gone.
    CountedRef<RecordingCapture> capture;
    {
        UI_NodeManager manager;
        EXPECT_EQ(UI_NodeManager::Get(), &manager);
        capture = CountedRef<RecordingCapture>(new RecordingCapture(MouseEvent(), root.get()));
        manager.StartCapture(capture.get());
    }
    EXPECT_EQ(UI_NodeManager::Get(), nullptr);
    // The manager's destructor cancels a running capture rather than dropping it, which also gives
    // the mouse back to the root.
    EXPECT_EQ(capture->log, "begin cancelled ");
    EXPECT_EQ(root->mouseReleases, 1);
}

}  // namespace
