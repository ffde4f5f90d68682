// A session recorded from messages through the window procedure, read back from
// its property list and replayed into an identical window tree built after the
// first was destroyed.
#include "canvas_automation/ActionPlayer.h"
#include "canvas_automation/ActionRecorder.h"
#include "canvas_automation/ScriptFile.h"
#include "canvas_controls/OS_EditText_WIN.h"
#include "canvas_controls/UI_Popup.h"
#include "canvas_controls/UI_TextButton.h"
#include "canvas_controls/UI_TextEdit.h"
#include "canvas_core/proplist/PropList.h"
#include "support/TempDir.h"
#include "testing/ControlTesting.h"
#include "testing/MenuDriver.h"

#include <gtest/gtest.h>

namespace {

using namespace controls_testing;
using namespace zelui::automateui;

constexpr UINT kZoomOut = 502;

// A captioned window with a menu bar, two same-named buttons side by side, a text
// edit and a pop-up.
struct Session {
    Session() {
        window = CountedRef<TestWindow>(
            new TestWindow({150, 150, 320, 200}, nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        HMENU zoom = CreatePopupMenu();
        AppendMenuW(zoom, MF_STRING, 501, L"In");
        AppendMenuW(zoom, MF_STRING, kZoomOut, L"Out");
        HMENU view = CreatePopupMenu();
        AppendMenuW(view, MF_STRING, 500, L"Grid");
        AppendMenuW(view, MF_POPUP, reinterpret_cast<UINT_PTR>(zoom), L"Zoom");
        HMENU bar = CreateMenu();
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), L"View");
        SetMenu(window->GetWindowHandle(), bar);
        for (float x : {20.0f, 120.0f}) {
            auto button = addView<UI_TextButton>(window.get(), {x, 20, 80, 24});
            button->SetText(u"Press");
            buttons.push_back(button);
            logs.emplace_back(std::make_unique<MessageLog>());
            logs.back()->AttachChanged(*button, [b = button.get()] { return b->GetValue(); });
        }
        edit = addView<UI_TextEdit>(window.get(), {20, 60, 150, 24}, 0, 0);
        popup = addView<UI_Popup>(window.get(), {20, 100, 120, 22}, 0);
        popup->SetItems({u"Red", u"", u"Green", u"Blue"});
        popup->SetSelectedIndex(0);
        SetForegroundWindow(window->GetWindowHandle());
        SetFocus(window->GetWindowHandle());
        pumpMessages();
    }
    ~Session() {
        if (window) DestroyMenu(GetMenu(window->GetWindowHandle()));
    }
    static LPARAM centreOf(UI_Node& node) {
        const RectF b = node.GetBounds(true);
        return MAKELPARAM(int(b.x + b.width / 2), int(b.y + b.height / 2));
    }
    LPARAM centreOf(int i) const { return centreOf(*buttons[i]); }
    HWND editWindow() const { return static_cast<OS_EditText_WIN*>(edit->GetOSEditText())->GetEditWindow(); }
    int changes(int i) const { return logs[i]->Count("changed"); }

    CountedRef<TestWindow> window;
    std::vector<CountedRef<UI_TextButton>> buttons;
    std::vector<std::unique_ptr<MessageLog>> logs;
    CountedRef<UI_TextEdit> edit;
    CountedRef<UI_Popup> popup;
};

class RoundTrip : public ToolkitTest {
protected:
    ~RoundTrip() override {
        ActionPlayer::DeleteGlobal();
        InstallActionRecorder(nullptr);
        pumpMessages();
    }
};

TEST_F(RoundTrip, ARecordedSessionReplaysIntoANewTree) {
    testing_support::TempDir folder(L"roundtrip");
    PropList script;
    std::size_t recorded = 0;
    {
        Session first;
        auto& recorder = zelui::automateui::ActionRecorder::GetInstance();
        recorder.StartRecording((folder / L"session.xml").u16string());
        HWND handle = first.window->GetWindowHandle();
        for (int i : {1, 0}) {
            // The pointer comes over the button before it is pressed, as a hand would bring it.
            PostMessageW(handle, WM_MOUSEMOVE, 0, first.centreOf(i));
            PostMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, first.centreOf(i));
            PostMessageW(handle, WM_LBUTTONUP, 0, first.centreOf(i));
            pumpMessages();
        }
        SendMessageW(handle, WM_COMMAND, MAKEWPARAM(kZoomOut, 0), 0);
        // Typed into the native edit; the message loop makes the characters.
        HWND edit = first.editWindow();
        PostMessageW(edit, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        PostMessageW(edit, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        pumpMessages();
        for (char key : {'H', 'I'}) {
            const LPARAM scan = MapVirtualKeyW(key, MAPVK_VK_TO_VSC) << 16;
            PostMessageW(edit, WM_KEYDOWN, key, 1 | scan);
            PostMessageW(edit, WM_KEYUP, key, 1 | scan | 0xC0000000);
            pumpMessages();
        }
        {
            // The pop-up's menu is chosen from inside its own loop.
            controls_testing::MenuDriver driver({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
            PostMessageW(handle, WM_LBUTTONDOWN, MK_LBUTTON, Session::centreOf(*first.popup));
            pumpMessages();
            ASSERT_EQ(driver.opened, 1);
        }
        PostMessageW(handle, WM_LBUTTONUP, 0, Session::centreOf(*first.popup));
        pumpMessages();
        ASSERT_EQ(first.changes(0), 1);
        ASSERT_EQ(first.changes(1), 1);
        ASSERT_EQ(first.edit->GetText(), u"hi");
        ASSERT_EQ(first.popup->GetSelectedIndex(), 3);
        // Two clicks, the command, a click into the edit, two presses, the pop-up's
        // press and its item; the release of the key that chose the item, when the
        // menu left it, and the button's release follow.
        std::string kinds;
        for (const ActionRef& action : recorder.Actions())
            kinds += dynamic_cast<KeyboardAction*>(action.get())          ? 'K'
                     : dynamic_cast<ContextMenuItemAction*>(action.get()) ? 'P'
                     : dynamic_cast<MenuItemAction*>(action.get())        ? 'B'
                                                                          : 'M';
        ASSERT_EQ(kinds.substr(0, 8), "MMBMKKMP");
        recorded = kinds.size();
        WriteScript(recorder.Actions(), script);
        recorder.StopRecording(true);
    }
    pumpMessages();

    ActionList actions;
    ASSERT_TRUE(ReadScript(script, actions));
    ASSERT_EQ(actions.size(), recorded);
    // The recording's offsets are a few milliseconds apart; replayed ones wait for
    // the system to deliver the previous input.
    for (std::size_t i = 0; i < actions.size(); ++i) actions[i]->timestamp = 0.4 * i;

    Session second;
    RecordingActionRecorder* commands = RecordingActionRecorder::Install();
    ActionPlayer* player = ActionPlayer::GetGlobal(true);
    player->Load(actions);
    player->Start();
    EXPECT_TRUE(pumpUntil([] { return ActionPlayer::GetGlobal(false) == nullptr; }, 30000));
    pumpUntil([&] { return second.popup->GetSelectedIndex() == 3; }, 3000);
    EXPECT_EQ(second.changes(0), 1);
    EXPECT_EQ(second.changes(1), 1);
    EXPECT_EQ(commands->commands, std::vector<unsigned>{kZoomOut});
    EXPECT_EQ(second.edit->GetText(), u"hi");
    EXPECT_EQ(second.popup->GetSelectedIndex(), 3);
}

}  // namespace
