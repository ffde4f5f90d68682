// A session recorded from messages through the window procedure, read back from
// its property list and replayed into an identical window tree built after the
// first was destroyed.
#include "canvas_automation/ActionPlayer.h"
#include "canvas_automation/ActionRecorder.h"
#include "canvas_automation/ScriptFile.h"
#include "canvas_controls/UI_TextButton.h"
#include "canvas_core/proplist/PropList.h"
#include "support/TempDir.h"
#include "testing/ControlTesting.h"

#include <gtest/gtest.h>

namespace {

using namespace controls_testing;
using namespace zelui::automateui;

constexpr UINT kZoomOut = 502;

// A captioned window with a menu bar and two same-named buttons side by side.
struct Session {
    Session() {
        window = CountedRef<TestWindow>(new TestWindow({150, 150, 320, 200}, nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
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
        SetForegroundWindow(window->GetWindowHandle());
        SetFocus(window->GetWindowHandle());
        pumpMessages();
    }
    ~Session() {
        if (window) DestroyMenu(GetMenu(window->GetWindowHandle()));
    }
    LPARAM centreOf(int i) const {
        const RectF b = buttons[i]->GetBounds(true);
        return MAKELPARAM(int(b.x + b.width / 2), int(b.y + b.height / 2));
    }
    int changes(int i) const { return logs[i]->Count("changed"); }

    CountedRef<TestWindow> window;
    std::vector<CountedRef<UI_TextButton>> buttons;
    std::vector<std::unique_ptr<MessageLog>> logs;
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
        ASSERT_EQ(first.changes(0), 1);
        ASSERT_EQ(first.changes(1), 1);
        ASSERT_EQ(recorder.Actions().size(), 3u);
        WriteScript(recorder.Actions(), script);
        recorder.StopRecording(true);
    }
    pumpMessages();

    ActionList actions;
    ASSERT_TRUE(ReadScript(script, actions));
    ASSERT_EQ(actions.size(), 3u);
    // The recording's offsets are a few milliseconds apart; replayed ones wait for
    // the system to deliver the previous input.
    for (std::size_t i = 0; i < actions.size(); ++i) actions[i]->timestamp = 0.3 * i;

    Session second;
    RecordingActionRecorder* commands = RecordingActionRecorder::Install();
    ActionPlayer* player = ActionPlayer::GetGlobal(true);
    player->Load(actions);
    player->Start();
    EXPECT_TRUE(pumpUntil([&] { return !commands->commands.empty(); }, 15000));
    pumpUntil([] { return ActionPlayer::GetGlobal(false) == nullptr; }, 5000);
    EXPECT_EQ(second.changes(0), 1);
    EXPECT_EQ(second.changes(1), 1);
    EXPECT_EQ(commands->commands, std::vector<unsigned>{kZoomOut});
}

}  // namespace
