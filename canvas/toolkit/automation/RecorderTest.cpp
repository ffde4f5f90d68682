// The recorder fed by real messages through the window procedure: which gestures
// become one action, which are dropped, and what reaches the file.
#include "canvas_automation/ActionRecorder.h"
#include "canvas_utility/OS_Menu_WIN.h"
#include "support/FileBytes.h"
#include "support/HostTool.h"
#include "support/TempDir.h"
#include "testing/ControlTesting.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace controls_testing;
using zelui::automateui::ActionRecorder;
using zelui::automateui::KeyboardAction;
using zelui::automateui::MenuItemAction;
using zelui::automateui::ContextMenuItemAction;
using zelui::automateui::MouseAction;
using zelui::automateui::PathOf;

// Every test begins with a running recording aimed at a script file in a temporary folder, and
// with one child view named Target. The destructor body discards the recording before the view,
// the folder and the base class's window are destroyed. The recorder outlives them all, so a
// recording left running would leak into the next test.
class Recording : public ControlWindowTest {
protected:
    Recording() {
        view = addView(window.get(), {40, 20, 100, 60}, ColorRGBA{0, 0, 1, 1});
        view->SetName("Target");
        recorder().StartRecording(file.u16string());
    }
    ~Recording() override { recorder().StopRecording(true); }

    static ActionRecorder& recorder() { return ActionRecorder::GetInstance(); }
    // Gives null both for an index past the end and for an action of another kind, so one
    // ASSERT_NE on the result covers the two.
    template <typename T>
    T* actionAt(std::size_t i) {
        const auto& actions = recorder().Actions();
        return i < actions.size() ? dynamic_cast<T*>(actions[i].get()) : nullptr;
    }
    // The default lParam of 1 is the repeat count. A release also sets bits 30 and 31, previously
    // down and now going up, as Windows does for a real WM_KEYUP. The message is posted and then
    // pumped, so it has been handled when this returns.
    void PostKey(UINT message, WPARAM key, LPARAM lParam = 1) {
        PostMessageW(Handle(), message, key, lParam | (message == WM_KEYUP ? 0xC0000000 : 0));
        Pump();
    }

    // The order of these members matters: file is built from folder, so folder has to be declared
    // first.
    testing_support::TempDir folder{L"recording"};
    std::filesystem::path file = folder / L"script.xml";
    CountedRef<FillView> view;
};

TEST_F(Recording, AKeyReleasedWithinHalfASecondIsOnePress) {
    // Type 4 is the merged press; 1 and 2 are the separate key down and key up. 200 ms stays under
    // the half second and gives {4}, 600 ms goes over it and gives {1, 2}.
    const struct {
        DWORD pauseMs;
        std::vector<std::int32_t> types;
    } cases[] = {{200, {4}}, {600, {1, 2}}};
    for (const auto& c : cases) {
        // Starting again empties the action list, so each round sees only its own key. The first
        // round restarts the recording the fixture began.
        recorder().StartRecording(file.u16string());
        PostKey(WM_KEYDOWN, 'K');
        // A real wait between the two posts. The short case has 300 ms to spare before a slow
        // machine would turn it into two actions.
        Sleep(c.pauseMs);
        PostKey(WM_KEYUP, 'K');
        std::vector<std::int32_t> types;
        for (const auto& action : recorder().Actions()) {
            auto* key = dynamic_cast<KeyboardAction*>(action.get());
            ASSERT_NE(key, nullptr);
            EXPECT_EQ(key->virtualKey, 'K');
            EXPECT_EQ(key->path, PathOf(window.get()));
            types.push_back(key->type);
        }
        EXPECT_EQ(types, c.types) << c.pauseMs;
        recorder().StopRecording(true);
    }
}

TEST_F(Recording, AnotherKeyOrAKeyOfAnotherNodeDoesNotMerge) {
    // The two messages follow each other at once, so time can't be what keeps them apart; only the
    // differing key does.
    PostKey(WM_KEYDOWN, 'K');
    PostKey(WM_KEYUP, 'L');
    ASSERT_EQ(recorder().Actions().size(), 2u);
    EXPECT_EQ(actionAt<KeyboardAction>(0)->type, 1);
    EXPECT_EQ(actionAt<KeyboardAction>(1)->type, 2);
    // A character message is no key event of the recorder's.
    PostMessageW(Handle(), WM_CHAR, 'k', 1);
    Pump();
    EXPECT_EQ(recorder().Actions().size(), 2u);
}

// Keys an input method took arrive as VK_PROCESSKEY; the scan code names the key.
TEST_F(Recording, AProcessKeyIsRecordedAsTheRealKey) {
    // Asked of the system rather than written as a constant, because the scan code depends on the
    // keyboard layout. Zero means the layout has no such key.
    const UINT scanCode = MapVirtualKeyW('A', MAPVK_VK_TO_VSC);
    ASSERT_NE(scanCode, 0u);
    // The scan code sits in bits 16 to 23 of lParam. With scan code 0x1E the value becomes
    // 0x1E0001, and the recorder has to get from there back to 'A'.
    PostKey(WM_KEYDOWN, VK_PROCESSKEY, 1 | (scanCode << 16));
    ASSERT_EQ(recorder().Actions().size(), 1u);
    EXPECT_EQ(actionAt<KeyboardAction>(0)->virtualKey, 'A');
}

TEST_F(Recording, PressAndReleaseCloseTogetherBecomeClicksThatCount) {
    const POINT at = CentreOf(view.get());
    // Two pixels still make a click, while the four pixels used at the end of this test do not.
    const POINT nearby{at.x + 2, at.y};
    PostMouse(WM_LBUTTONDOWN, at, MK_LBUTTON);
    PostMouse(WM_LBUTTONUP, nearby);
    ASSERT_EQ(recorder().Actions().size(), 1u);
    MouseAction* click = actionAt<MouseAction>(0);
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->type, 5);
    EXPECT_EQ(click->button, 1);
    EXPECT_EQ(click->clickCount, 1u);
    EXPECT_EQ(click->path, PathOf(view.get()));
    // The expected location is where the button was released, not where it was pressed. The point
    // goes from the window to the root and then into the view, the space in which the action
    // stores it.
    const auto local = view->RootToLocalPoint(window->LocalToRootPoint({float(nearby.x), float(nearby.y)}));
    EXPECT_FLOAT_EQ(click->location.x, local.x);
    EXPECT_FLOAT_EQ(click->location.y, local.y);

    // A second click at the same place is counted on the first.
    PostMouse(WM_LBUTTONDOWN, nearby, MK_LBUTTON);
    PostMouse(WM_LBUTTONUP, nearby);
    ASSERT_EQ(recorder().Actions().size(), 1u);
    EXPECT_EQ(actionAt<MouseAction>(0)->clickCount, 2u);

    // Released too far away: a press and a release.
    recorder().StartRecording(file.u16string());
    PostMouse(WM_LBUTTONDOWN, at, MK_LBUTTON);
    PostMouse(WM_LBUTTONUP, {at.x + 4, at.y});
    ASSERT_EQ(recorder().Actions().size(), 2u);
    EXPECT_EQ(actionAt<MouseAction>(0)->type, 1);
    EXPECT_EQ(actionAt<MouseAction>(1)->type, 2);
}

TEST_F(Recording, MovesAreRecordedOnlyUnderACapture) {
    const POINT at = CentreOf(view.get());
    MoveTo(at);
    MoveTo({at.x + 5, at.y});
    // Both moves so far were made with no capture and must leave no trace.
    EXPECT_TRUE(recorder().Actions().empty());

    SetCapture(Handle());
    MoveTo({at.x + 10, at.y});
    // Released before the assertions, since a failing ASSERT leaves the test at once and would
    // keep the capture.
    ReleaseCapture();
    ASSERT_EQ(recorder().Actions().size(), 1u);
    EXPECT_EQ(actionAt<MouseAction>(0)->type, 3);
}

TEST_F(Recording, BarAndContextMenuCommandsKeepTheirItemPaths) {
    HMENU bar = CreateMenu();
    // This menu handle hides the fixture's file path for the rest of the test.
    HMENU file = CreatePopupMenu();
    HMENU recent = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, 101, L"New");
    AppendMenuW(recent, MF_STRING, 102, L"One");
    AppendMenuW(recent, MF_STRING, 103, L"Two");
    AppendMenuW(file, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), L"Recent");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"File");
    ASSERT_TRUE(SetMenu(Handle(), bar));
    // Sent rather than posted, so the command is handled before the call returns and no pumping is
    // needed. Command 103 lies two levels down; 999 is in no menu and must add nothing.
    SendMessageW(Handle(), WM_COMMAND, MAKEWPARAM(103, 0), 0);
    SendMessageW(Handle(), WM_COMMAND, MAKEWPARAM(999, 0), 0);
    ASSERT_EQ(recorder().Actions().size(), 1u);
    auto* command = actionAt<MenuItemAction>(0);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->commandId, 103u);
    EXPECT_EQ(command->itemPath, (std::deque<std::u16string>{u"File", u"Recent", u"Two"}));
    // The bar is detached before it is destroyed, so the window never holds a dead handle.
    // Destroying the bar also destroys the pop-ups attached to it.
    SetMenu(Handle(), nullptr);
    DestroyMenu(bar);

    CountedRef<zelui::utility::OS_Menu_WIN> menu(new zelui::utility::OS_Menu_WIN);
    CountedRef<zelui::utility::OS_Menu_WIN> sub(new zelui::utility::OS_Menu_WIN);
    sub->AppendItem(u"Deep", 7, nullptr);
    menu->AppendItem(u"Flat", 6, nullptr);
    menu->AppendSubmenuItem(u"More", sub.get());
    // What ShowContextMenu hands the window procedure's hook when a command is chosen.
    zelui::ui::GetActionRecorder()->RecordMenuCommand(view.get(), menu.get(), 7);
    ASSERT_EQ(recorder().Actions().size(), 2u);
    auto* context = actionAt<ContextMenuItemAction>(1);
    ASSERT_NE(context, nullptr);
    EXPECT_EQ(context->itemPath, (std::deque<std::u16string>{u"More", u"Deep"}));
    EXPECT_EQ(context->path, PathOf(view.get()));
}

// A recording that is discarded or never written leaves the file that was there.
TEST_F(Recording, TheOldFileStaysUntilTheNewRecordingIsWritten) {
    // Ends the recording the fixture started, so that the old file is in place before the one
    // under test begins.
    recorder().StopRecording(true);
    testing_support::writeFileBytes(file, "old script");
    recorder().StartRecording(file.u16string());
    PostKey(WM_KEYDOWN, 'K');
    EXPECT_EQ(testing_support::readFileBytes(file), "old script");
    // Discarding answers false and writing answers true, so the result tells whether a file was
    // written.
    EXPECT_FALSE(recorder().StopRecording(true));
    EXPECT_EQ(testing_support::readFileBytes(file), "old script");

    recorder().StartRecording(file.u16string());
    PostKey(WM_KEYDOWN, 'K');
    EXPECT_TRUE(recorder().StopRecording(false));
    EXPECT_NE(testing_support::readFileBytes(file), "old script");
    const auto lint = testing_support::runHostTool("xmllint --noout " + testing_support::hostPath(file));
    EXPECT_EQ(lint.exitCode, 0) << lint.output;
    EXPECT_TRUE(recorder().Actions().empty());
    EXPECT_FALSE(recorder().IsRecording());

    // Nothing is recorded while stopped.
    PostKey(WM_KEYDOWN, 'K');
    EXPECT_TRUE(recorder().Actions().empty());
}

}  // namespace
