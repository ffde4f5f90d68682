/*
 * Checks where the tab walk puts the focus in small node trees and what it does to characters
 * waiting in the message queue. The tests call MoveFocus with a direction, a container and the
 * index to start from, -1 meaning the end the walk enters by, then ask the manager which node has
 * the focus. A real window receives posted characters, because a successful walk removes a pending
 * tab. The queue outlives a test, so the fixture drains it before and after.
 */
#include "canvas_nodes/UI_NodeManager.h"
#include "testing/RecordingRootNode.h"

#include <windows.h>
#include <gtest/gtest.h>

namespace {

using namespace zelui::ui;
using nodes_testing::makeView;
using nodes_testing::RecordingRootNode;
using nodes_testing::RecordingView;

// Accepts the focus in any case; takesTab decides whether the Tab key may bring it here.
class TabView : public RecordingView {
public:
    bool AcceptsFocus() override { return true; }
    bool TakeTabFocus() override { return takesTab && TakeFocus(); }
    bool takesTab = true;
};

// root: v0, v1 (disabled), v2 (hidden), group (no tab stop) with g0 and g1.
struct TabTree : ::testing::Test {
    // Declared first so that it is destroyed last: nodes ask for the manager in their destructors.
    UI_NodeManager manager;
    CountedRef<RecordingRootNode> root{new RecordingRootNode};
    CountedRef<TabView> v0 = makeView<TabView>({0, 0, 5, 5});
    CountedRef<TabView> v1 = makeView<TabView>({0, 0, 5, 5});
    CountedRef<TabView> v2 = makeView<TabView>({0, 0, 5, 5}, false);
    CountedRef<RecordingView> group = makeView({0, 0, 50, 50});
    CountedRef<TabView> g0 = makeView<TabView>({0, 0, 5, 5});
    CountedRef<TabView> g1 = makeView<TabView>({0, 0, 5, 5});
    HWND window = nullptr;

    void SetUp() override {
        for (UI_Node* n : {static_cast<UI_Node*>(v0.get()), static_cast<UI_Node*>(v1.get()),
                           static_cast<UI_Node*>(v2.get()), static_cast<UI_Node*>(group.get())})
            root->AddChild(n);
        group->AddChild(g0.get());
        group->AddChild(g1.get());
        v1->SetDisabled(true);
        window = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                                 nullptr);
        ASSERT_NE(window, nullptr);
        drainCharacters();
    }
    void TearDown() override {
        drainCharacters();
        DestroyWindow(window);
    }
    void drainCharacters() {
        MSG m;
        // With no window named, this takes characters meant for whichever window of the thread.
        while (PeekMessageW(&m, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE)) {}
    }
    std::vector<WPARAM> pendingCharacters() {
        std::vector<WPARAM> characters;
        MSG m;
        while (PeekMessageW(&m, nullptr, WM_CHAR, WM_CHAR, PM_REMOVE)) characters.push_back(m.wParam);
        // Reading took the characters off the queue, so they are posted again in the same order.
        for (WPARAM c : characters) PostMessageW(window, WM_CHAR, c, 0);
        return characters;
    }
};

// Forward from v0, the walk passes v1 and v2, and the group, no tab stop itself, is searched and
// gives g0. From index 1 in the group the position becomes 2, past its end, so the walk climbs to
// the root after index 3, runs off that end too and wraps to v0. Backward out of the group it
// continues before index 3, passing v2 and v1 to v0.
TEST_F(TabTree, WalksInTabOrderSkippingDisabledAndHiddenAndWraps) {
    struct Case {
        const char* what;
        bool forward;
        int start;
        UI_Container* (*container)(TabTree&);
        UI_Node* (*expected)(TabTree&);
    };
    const auto rootContainer = [](TabTree& t) -> UI_Container* { return t.root.get(); };
    const auto groupContainer = [](TabTree& t) -> UI_Container* { return t.group.get(); };
    const Case cases[] = {
        {"first of the root", true, -1, rootContainer, [](TabTree& t) -> UI_Node* { return t.v0.get(); }},
        {"past disabled and hidden into the group", true, 0, rootContainer,
         [](TabTree& t) -> UI_Node* { return t.g0.get(); }},
        {"next in the group", true, 0, groupContainer, [](TabTree& t) -> UI_Node* { return t.g1.get(); }},
        {"last of the group climbs and wraps to the first", true, 1, groupContainer,
         [](TabTree& t) -> UI_Node* { return t.v0.get(); }},
        {"backward from the end goes into the group's last", false, -1, rootContainer,
         [](TabTree& t) -> UI_Node* { return t.g1.get(); }},
        {"backward from the first wraps to the group's last", false, 0, rootContainer,
         [](TabTree& t) -> UI_Node* { return t.g1.get(); }},
        {"backward out of the group", false, 0, groupContainer,
         [](TabTree& t) -> UI_Node* { return t.v0.get(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(UI_Node::MoveFocus(c.forward, c.start, c.container(*this)));
        EXPECT_EQ(manager.FocusNode(), c.expected(*this));
    }
}

// A dialog's window holds one content container, with every field inside it,
// here one level down in a group: the walk climbs out to the window, comes round
// to the container it left and goes on inside it, in either direction.
TEST_F(TabTree, TheWalkGoesRoundAWindowWithOneContentContainer) {
    CountedRef<RecordingRootNode> dialogWindow{new RecordingRootNode};
    CountedRef<RecordingView> content = makeView({0, 0, 50, 50});
    CountedRef<RecordingView> fieldGroup = makeView({0, 0, 50, 50});
    CountedRef<TabView> first = makeView<TabView>({0, 0, 5, 5});
    CountedRef<TabView> middle = makeView<TabView>({0, 0, 5, 5});
    CountedRef<TabView> last = makeView<TabView>({0, 0, 5, 5});
    dialogWindow->AddChild(content.get());
    content->AddChild(first.get());
    content->AddChild(fieldGroup.get());
    fieldGroup->AddChild(middle.get());
    fieldGroup->AddChild(last.get());
    struct Case {
        const char* what;
        bool forward;
        int start;
        UI_Container* container;
        UI_Node* expected;
    };
    // Past the last field the walk leaves fieldGroup, content and the window's end, wraps to
    // content and enters it from the front, reaching first. Backward from first it enters content
    // from the back and finds last inside fieldGroup. The third case needs no wrap: fieldGroup has
    // index 1, so first, at 0, is next.
    const Case cases[] = {
        {"Tab past the last field", true, 1, fieldGroup.get(), first.get()},
        {"Shift+Tab before the first field", false, 0, content.get(), last.get()},
        {"Shift+Tab out of the group", false, 0, fieldGroup.get(), first.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(UI_Node::MoveFocus(c.forward, c.start, c.container));
        EXPECT_EQ(manager.FocusNode(), c.expected);
    }
    // A field alone in its dialog keeps the focus; none that takes it means no move.
    for (TabView* view : {first.get(), middle.get()}) view->takesTab = false;
    // The walk starts at last, now the one field that takes the tab, goes the whole round and
    // counts coming back to it as a move.
    EXPECT_TRUE(UI_Node::MoveFocus(true, 1, fieldGroup.get()));
    EXPECT_EQ(manager.FocusNode(), last.get());
    last->takesTab = false;
    EXPECT_FALSE(UI_Node::MoveFocus(false, 1, fieldGroup.get()));
}

TEST_F(TabTree, WithNoTabStopAnywhereNothingMovesAndTheQueueStays) {
    for (TabView* v : {v0.get(), v1.get(), v2.get(), g0.get(), g1.get()}) v->takesTab = false;
    // This tab must survive, since the walk drops it only after the focus has moved.
    PostMessageW(window, WM_CHAR, L'\t', 0);
    EXPECT_FALSE(UI_Node::MoveFocus(true, -1, root.get()));
    EXPECT_FALSE(UI_Node::MoveFocus(false, 1, group.get()));
    EXPECT_EQ(manager.FocusNode(), nullptr);
    EXPECT_EQ(pendingCharacters(), (std::vector<WPARAM>{L'\t'}));
}

TEST_F(TabTree, OnlyTheTabsOwnCharacterLeavesTheQueue) {
    // The walk examines just the first waiting character, and this one is no tab.
    PostMessageW(window, WM_CHAR, L'a', 0);
    EXPECT_TRUE(UI_Node::MoveFocus(true, -1, root.get()));
    EXPECT_EQ(pendingCharacters(), (std::vector<WPARAM>{L'a'}));
    // pendingCharacters posted the 'a' back; left there, it would stand before the next tab and
    // keep that from being dropped.
    drainCharacters();

    PostMessageW(window, WM_CHAR, L'\t', 0);
    PostMessageW(window, WM_CHAR, L'b', 0);
    EXPECT_TRUE(UI_Node::MoveFocus(true, 0, root.get()));
    EXPECT_EQ(pendingCharacters(), (std::vector<WPARAM>{L'b'}));
}

}  // namespace
