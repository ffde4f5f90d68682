// Playback through SendInput into real windows, the player's queue and timing, and
// menu commands replayed as keyboard walks of the menus.
#include "canvas_automation/ActionPlayer.h"
#include "canvas_automation/ActionRecorder.h"
#include "canvas_automation/AutomationOptions.h"
#include "canvas_automation/KeyTable.h"
#include "canvas_automation/SyntheticInput.h"
#include "canvas_controls/UI_Popup.h"
#include "canvas_utility/OS_Menu_WIN.h"
#include "canvas_windows/WindowMenus.h"
#include "support/HostTool.h"
#include "support/TestDepth.h"
#include "testing/InputLogWindow.h"
#include "testing/MakeAction.h"
#include "testing/WindowTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

namespace {

using automation_testing::makeAction;
using namespace windows_testing;
using namespace zelui::automateui;
using automation_testing::InputLogWindow;
using Log = std::vector<std::string>;

// Ends each test without a player: the player is global, so one left over would go on sending keys
// into the next test's windows.
class Playback : public ToolkitTest {
protected:
    ~Playback() override {
        // Runs after a failed ASSERT too. Pumping afterwards takes the messages still waiting off
        // the queue.
        ActionPlayer::DeleteGlobal();
        pumpMessages();
    }
    // Waits until the log holds `count` entries, and a little longer for any extra.
    Log settle(InputLogWindow& window, std::size_t count) {
        // The first wait ends as soon as the log is long enough. The second has a condition that
        // is never met, so it runs its full time and lets surplus events show up.
        pumpUntil([&] { return window.log.size() >= count; }, 5000);
        pumpUntil([] { return false; }, 100);
        return window.log;
    }
};

TEST_F(Playback, TypedCharactersArriveAsTheirUsEnglishKeys) {
    // D is a key down and U a key up, followed by the virtual-key code. An upper-case A must come
    // as Shift (16) down, 65 down, 65 up, Shift up, with Shift held around the whole key.
    const struct {
        char16_t character;
        Log keys;
    } cases[] = {
        {u'A', {"D16", "D65", "U65", "U16"}},
        {u'a', {"D65", "U65"}},
        {u'7', {"D55", "U55"}},
        {u' ', {"D32", "U32"}},
        {u'~', {"D16", "D192", "U192", "U16"}},
        {u'"', {"D16", "D222", "U222", "U16"}},
        {u'/', {"D191", "U191"}},
        {u')', {"D16", "D48", "U48", "U16"}},
    };
    for (const auto& c : cases) {
        InputLogWindow window;
        pumpMessages();
        // Showing the window may log events of its own; clearing after the pump leaves just the
        // typed keys.
        window.log.clear();
        ASSERT_TRUE(TypeCharacter(c.character)) << char(c.character);
        EXPECT_EQ(settle(window, c.keys.size()), c.keys) << char(c.character);
    }
}

TEST_F(Playback, CharactersOutsideTheTypingTableSendNothing) {
    InputLogWindow window;
    pumpMessages();
    window.log.clear();
    // 31 and 127 lie just outside the printable ASCII range of 32 to 126.
    for (char16_t c : {char16_t(127), char16_t(200), char16_t(0x4E00), char16_t(31), char16_t(0)}) {
        auto key = makeAction<KeyboardAction>(0);
        key->type = kKeyActionType;
        key->character = c;
        EXPECT_FALSE(key->Execute()) << int(c);
    }
    auto unknown = makeAction<KeyboardAction>(0);
    // No key action has type 9, so Execute fails and Q is not sent.
    unknown->type = 9;
    unknown->virtualKey = 'Q';
    EXPECT_FALSE(unknown->Execute());
    // With a count of 0 the first wait ends at once, and the extra wait alone gives stray keys
    // time to arrive.
    EXPECT_EQ(settle(window, 0), Log{});
}

TEST_F(Playback, KeyActionsSendDownUpAndExtendedKeys) {
    InputLogWindow window;
    pumpMessages();
    window.log.clear();
    for (auto [type, key] :
         {std::pair{kKeyActionDown, 'Q'}, {kKeyActionUp, 'Q'}, {kKeyActionPress, -VK_RIGHT}}) {
        auto action = makeAction<KeyboardAction>(0);
        action->type = type;
        action->virtualKey = static_cast<std::int16_t>(key);
        EXPECT_TRUE(action->Execute());
    }
    // Three actions make four entries, as a press is a down and an up. The minus sign of -VK_RIGHT
    // is not part of the code: the window hears 39.
    EXPECT_EQ(settle(window, 4), (Log{"D81", "U81", "D39", "U39"}));
}

TEST_F(Playback, MouseActionsPressAtTheRoundedPointAndTurnTheWheel) {
    InputLogWindow window({400, 300, 600, 450});
    pumpMessages();
    window.log.clear();
    auto click = makeAction<MouseAction>(0);
    click->type = kMouseActionClick;
    click->button = kButtonLeft;
    click->clickCount = 1;
    // The point rounds to (450, 321) on the screen. The window starts at (400, 300), so it logs
    // (50, 21).
    click->location = {450.4f, 320.6f};
    EXPECT_TRUE(click->Execute());
    auto wheel = makeAction<MouseAction>(0);
    wheel->type = kMouseActionWheel;
    wheel->location = {450.4f, 320.6f};
    wheel->wheelSteps = 2;
    EXPECT_TRUE(wheel->Execute());
    // One wheel step is 120 units: 2 steps log W240 and -1 step W-120. The same action object can
    // be executed again after a change.
    wheel->wheelSteps = -1;
    EXPECT_TRUE(wheel->Execute());
    auto right = makeAction<MouseAction>(0);
    right->location = {410, 310};
    for (std::int32_t type : {kMouseActionDown, kMouseActionUp}) {
        right->type = type;
        right->button = kButtonRight;
        EXPECT_TRUE(right->Execute());
    }
    EXPECT_EQ(settle(window, 6), (Log{"L(50,21)", "l(50,21)", "W240", "W-120", "R(10,10)", "r(10,10)"}));
    POINT cursor{};
    GetCursorPos(&cursor);
    EXPECT_EQ(cursor.x, 410);
    EXPECT_EQ(cursor.y, 310);

    auto none = makeAction<MouseAction>(0);
    none->type = 7;
    EXPECT_FALSE(none->Execute());
}

TEST_F(Playback, ANodesActionPlaysAtItsPointOnTheScreen) {
    CountedRef<TestWindow> window(new TestWindow({100, 100, 200, 150}));
    auto view = addView(window.get(), {20, 30, 50, 50}, ColorRGBA{0, 1, 0, 1});
    view->SetName("Target");
    SetForegroundWindow(window->GetWindowHandle());
    pumpMessages();
    view->mouse.clear();
    auto click = makeAction<MouseAction>(0, PathOf(view.get()));
    click->type = kMouseActionClick;
    click->button = kButtonLeft;
    click->clickCount = 2;
    // For an action with a path the point is relative to the node: (5, 6) in a view at (20, 30).
    click->location = {5, 6};
    ASSERT_TRUE(click->Execute());
    // Execute must work out the screen point without writing it back, or a second run would be off
    // by the node's position.
    EXPECT_EQ(click->location, (zelcore::geom::PointT<float>{5, 6}));
    // A click count of 2 gives two presses and two releases, so four events at least.
    pumpUntil([&] { return view->mouse.size() >= 4; }, 5000);
    std::vector<std::int32_t> presses;
    for (const MouseEvent& event : view->mouse)
        if (event.kind == kMousePress) {
            presses.push_back(event.clickCount);
            EXPECT_EQ(event.position, (zelcore::geom::PointT<float>{5, 6}));
        }
    // The presses count 1 and then 2, which makes the pair a double-click.
    EXPECT_EQ(presses, (std::vector<std::int32_t>{1, 2}));
}

TEST_F(Playback, ActionsLoadedWhilePlayingGoFirstAndDelayTheQueue) {
    ActionPlayer* player = ActionPlayer::GetGlobal(true);
    ASSERT_EQ(player->GetName(), "ActionPlayer");
    EXPECT_FALSE(IsWindowVisible(player->GetWindowHandle()));
    EXPECT_LE(player->TimerArgument(), -2);
    // Offsets of 50 and 60 are far enough away that neither action plays during the test.
    auto late1 = makeAction<KeyboardAction>(50);
    auto late2 = makeAction<KeyboardAction>(60);
    player->Load({late1.get(), late2.get()});
    player->Start();
    ASSERT_TRUE(ActionPlayer::IsPlaying());
    auto first = makeAction<KeyboardAction>(0.1);
    auto second = makeAction<KeyboardAction>(0.3);
    // The new list ends at 0.3, so what was queued moves back by 0.3: 50 becomes 50.3 and 60
    // becomes 60.3. The queue holds the same objects, not copies, so the test sees the change in
    // late1 and late2.
    player->Load({first.get(), second.get()});
    ASSERT_EQ(player->QueuedCount(), 4u);
    EXPECT_EQ(player->Queue()[0], ActionRef(first.get()));
    EXPECT_EQ(player->Queue()[1], ActionRef(second.get()));
    EXPECT_DOUBLE_EQ(late1->timestamp, 50.3);
    EXPECT_DOUBLE_EQ(late2->timestamp, 60.3);
    // The offset may grow by the time already played, so it has bounds instead of an exact value.
    EXPECT_GE(first->timestamp, 0.1);
    EXPECT_LT(first->timestamp, 5.0);

    // A list ending at 0 delays nothing.
    auto now = makeAction<KeyboardAction>(0);
    player->Load({now.get()});
    EXPECT_DOUBLE_EQ(late1->timestamp, 50.3);
    // Read now, since DeleteGlobal ends the player that the pointer refers to.
    const std::intptr_t taken = player->TimerArgument();
    ActionPlayer::DeleteGlobal();
    EXPECT_FALSE(ActionPlayer::IsPlaying());
    EXPECT_EQ(ActionPlayer::GetGlobal(false), nullptr);

    // Each player takes a timer argument of its own.
    EXPECT_LT(ActionPlayer::GetGlobal(true)->TimerArgument(), taken);
}

// Presses of J at once and of K 0.3 s later, aimed at the node.
ActionList pressesOfJAndK(UI_Node* node) {
    ActionList keys;
    for (auto [at, key] : {std::pair{0.0, 'J'}, {0.3, 'K'}}) {
        auto action = makeAction<KeyboardAction>(at, PathOf(node));
        action->type = kKeyActionPress;
        action->virtualKey = static_cast<std::int16_t>(key);
        keys.push_back(action.get());
    }
    return keys;
}

TEST_F(Playback, ThePlayerPlaysAtTheOffsetsAndGoesWhenEmpty) {
    CountedRef<TestWindow> window(new TestWindow({100, 100, 200, 150}));
    // The keys go to the window that has the system's focus, so this one is brought to the front
    // first.
    SetForegroundWindow(window->GetWindowHandle());
    SetFocus(window->GetWindowHandle());
    pumpMessages();
    window->keys.clear();
    const ActionList keys = pressesOfJAndK(window.get());
    ActionPlayer* player = ActionPlayer::GetGlobal(true);
    player->Load(keys);
    const auto start = GetTickCount();
    player->Start();
    // The player deletes itself once its queue is empty, so a null global player marks the end.
    ASSERT_TRUE(pumpUntil([] { return ActionPlayer::GetGlobal(false) == nullptr; }, 10000));
    // K is due at 0.3 s. GetTickCount moves in steps of 10 to 16 ms, so 250 ms leaves room for
    // that.
    EXPECT_GE(GetTickCount() - start, 250u);
    EXPECT_FALSE(ActionPlayer::IsPlaying());
    // The last keys may still wait in the message queue when the player has gone.
    pumpUntil([&] { return std::count(window->keys.begin(), window->keys.end(), 'K') >= 2; }, 2000);
    // Each press is heard as its key down, character and key up, J's before K's.
    const auto& heard = window->keys;
    // Splits the list at the first K: J must be found only in front of it.
    const auto firstK = std::find(heard.begin(), heard.end(), 'K');
    EXPECT_GE(std::count(heard.begin(), firstK, 'J'), 2);
    EXPECT_GE(std::count(firstK, heard.end(), 'K'), 2);
    EXPECT_EQ(std::count(firstK, heard.end(), 'J'), 0);
}

// Only with the debug option does playback record what it plays, into a file
// beside the program that stopping writes: the keys played reach it back through
// the window procedure.
TEST_F(Playback, TheDebugOptionRecordsThePlaybackBesideTheProgram) {
    wchar_t program[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    const std::filesystem::path debugFile =
        std::filesystem::path(program).parent_path() / L"ActionPlayerDebug.xml";
    CountedRef<TestWindow> window(new TestWindow({100, 100, 200, 150}));
    SetForegroundWindow(window->GetWindowHandle());
    SetFocus(window->GetWindowHandle());
    pumpMessages();
    for (bool debug : {false, true}) {
        // An old file would make the exists check below pass or fail for the wrong reason.
        std::filesystem::remove(debugFile);
        // Set before Start, which is where the recording begins.
        AutomationOptions::debugPlayback = debug;
        ActionPlayer* player = ActionPlayer::GetGlobal(true);
        player->Load(pressesOfJAndK(window.get()));
        player->Start();
        EXPECT_EQ(zelui::automateui::ActionRecorder::GetInstance().IsRecording(), debug);
        const bool ended = pumpUntil([] { return ActionPlayer::GetGlobal(false) == nullptr; }, 10000);
        // Reset before the ASSERT, which would leave the function with the option still on for
        // later tests.
        AutomationOptions::debugPlayback = false;
        ASSERT_TRUE(ended);
        EXPECT_FALSE(zelui::automateui::ActionRecorder::GetInstance().IsRecording());
        ASSERT_EQ(std::filesystem::exists(debugFile), debug);
    }
    const std::string path = testing_support::hostPath(debugFile);
    const auto lint = testing_support::runHostTool("xmllint --noout " + path);
    EXPECT_EQ(lint.exitCode, 0) << lint.output;
    // The recording stops as the last key is sent, before the window hears it; the
    // first arrives in time.
    const auto firstKey = testing_support::runHostTool(
        "xmllint --xpath "
        "\"string(//prop.pair[key='EventList']/prop.list/prop.pair[key='Event-001']/prop.list/"
        "prop.pair[key='KeyboardAction']/prop.list/prop.pair[key='OsKeyboardCode']/int)\" " +
        path);
    // The recording stores table positions, not virtual keys. A (65) stands at 71, so J (74)
    // stands at 80; xmllint ends its output with a line break.
    EXPECT_EQ(firstKey.output, std::to_string(KeyTablePositionOf('J')) + "\n");
    std::filesystem::remove(debugFile);
    // The recorder is uninstalled before its instance is deleted, so no window reports to a
    // deleted object.
    InstallActionRecorder(nullptr);
    zelui::automateui::ActionRecorder::DeleteInstance();
}

// Windows closed, hidden or destroyed under the player: the actions fail and the
// player still ends, stopped and deleted.
TEST_F(Playback, RandomActionsOnVanishingWindowsEndThePlayer) {
    // A fixed seed gives the same sequence in each run, so a failure can be repeated.
    std::mt19937 random(90);
    const int kActions = testing_support::testDepth(30, 300);
    for (int round = 0; round < 3; ++round) {
        CountedRef<TestWindow> window(new TestWindow({100, 100, 200, 150}));
        auto view = addView(window.get(), {10, 10, 80, 80}, ColorRGBA{1, 0, 0, 1});
        view->SetName("Target");
        SetForegroundWindow(window->GetWindowHandle());
        SetFocus(window->GetWindowHandle());
        pumpMessages();
        const NodePath paths[] = {PathOf(window.get()), PathOf(view.get()), {{0, "Gone", -1}}};
        HWND handle = window->GetWindowHandle();
        int events = 0;
        window->onEvent = [&] {
            // Strikes at the second event, in the midst of playback: round 0 destroys the window,
            // the others hide it.
            if (++events == 2) (round == 0 ? DestroyWindow(handle) : ShowWindow(handle, SW_HIDE));
        };
        ActionList actions;
        for (int i = 0; i < kActions; ++i) {
            const NodePath& path = paths[random() % 3];
            // One action falls due every 0.01 s, so 30 actions span 0.29 s.
            const double at = 0.01 * i;
            switch (random() % 3) {
            case 0: {
                auto key = makeAction<KeyboardAction>(at, path);
                key->type = static_cast<std::int32_t>(random() % 6);
                key->virtualKey = static_cast<std::int16_t>('A' + random() % 26);
                key->character = static_cast<std::uint16_t>(random() % 300);
                actions.push_back(key.get());
                break;
            }
            case 1: {
                auto mouse = makeAction<MouseAction>(at, path);
                mouse->type = static_cast<std::int32_t>(random() % 7);
                mouse->button = static_cast<std::int32_t>(random() % 5);
                mouse->clickCount = random() % 3;
                mouse->location = {float(random() % 80), float(random() % 80)};
                mouse->wheelSteps = static_cast<std::int32_t>(random() % 5) - 2;
                actions.push_back(mouse.get());
                break;
            }
            default: {
                auto menu = makeAction<MenuItemAction>(at, path);
                menu->itemPath = {u"Nothing"};
                actions.push_back(menu.get());
            }
            }
        }
        ActionPlayer* player = ActionPlayer::GetGlobal(true);
        player->Load(actions);
        player->Start();
        if (round == 2) {
            pumpUntil([] { return false; }, 80);
            // Round 2 drops the test's own references before the queue has run out. The callback
            // goes first so that closing the window can't call it.
            window->onEvent = nullptr;
            view.reset();
            window.reset();
        }
        EXPECT_TRUE(pumpUntil([] { return ActionPlayer::GetGlobal(false) == nullptr; }, 20000)) << round;
        EXPECT_FALSE(ActionPlayer::IsPlaying());
        // The callback refers to locals of this round, so it must not outlast them.
        if (window) window->onEvent = nullptr;
        // Buttons the random actions left down go up again.
        for (std::int32_t button : {1, 2, 4}) SendMouseButton(button, true);
        pumpMessages();
    }
}

// Builds a pop-up menu from pairs of text and submenu; a null text makes a separator. Ids start at
// 101 in each menu, so items of different menus may share one.
HMENU popupOf(std::initializer_list<std::pair<const wchar_t*, HMENU>> items) {
    HMENU menu = CreatePopupMenu();
    UINT id = 100;
    for (auto [text, submenu] : items) {
        if (!text)
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        else if (submenu)
            AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu), text);
        else
            AppendMenuW(menu, MF_STRING, ++id, text);
    }
    return menu;
}

TEST_F(Playback, MenuWalksAddTheKeysThatReachTheItem) {
    // File: New, Open; View: Zoom > (In, Out), Grid; Edit: Undo, -, Sub > (A, Sub > (B)), B
    HMENU zoom = popupOf({{L"In", nullptr}, {L"Out", nullptr}});
    HMENU view = popupOf({{L"Zoom", zoom}, {L"Grid", nullptr}});
    HMENU inner = popupOf({{L"B", nullptr}});
    HMENU sub = popupOf({{L"A", nullptr}, {L"Sub", inner}});
    HMENU edit = popupOf({{L"Undo", nullptr}, {nullptr, nullptr}, {L"Sub", sub}, {L"B", nullptr}});
    HMENU file = popupOf({{L"New", nullptr}, {L"Open", nullptr}});
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"File");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), L"View");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(edit), L"Edit");
    const int R = kKeyScriptRight, D = kKeyScriptDown, E = kKeyScriptEnter;
    // WalkMenu starts as if File were open. For Edit, Sub, Sub, B: one Right passes File, two pass
    // View, whose first item is a submenu, then Down passes Undo, Right opens Sub, Down passes A,
    // Right opens the inner Sub and Enter takes B. The separator gets no key.
    const struct {
        std::deque<std::u16string> path;
        bool found;
        KeyScript script;
    } cases[] = {
        {{u"File", u"Open"}, true, {D, E}},
        {{u"View", u"Zoom", u"Out"}, true, {R, R, D, E}},
        // View's first item opens a submenu, so one more Right passes it.
        {{u"Edit", u"B"}, true, {R, R, R, D, D, E}},
        {{u"Edit", u"Sub", u"Sub", u"B"}, true, {R, R, R, D, R, D, R, E}},
        // A matching item with a submenu is no leaf.
        {{u"Edit", u"Sub"}, false, {}},
        {{u"Edit", u"Nope"}, false, {}},
        {{}, false, {}},
    };
    for (const auto& c : cases) {
        // WalkMenu appends to the script, so each case needs an empty one.
        KeyScript script;
        EXPECT_EQ(WalkMenu(bar, c.path, script, true), c.found) << c.path.size();
        if (c.found) {
            EXPECT_EQ(script, c.script) << c.path.back().size();
        }
    }
    KeyScript none;
    EXPECT_FALSE(WalkMenu(nullptr, {u"File"}, none, true));
    DestroyMenu(bar);
}

// The script [Alt+Space, Right, ...] opens the bar from the system menu; the
// command arrives as WM_COMMAND with the item's id.
TEST_F(Playback, ABarCommandIsChosenByItsKeys) {
    CountedRef<TestWindow> window(
        new TestWindow({100, 100, 300, 200}, nullptr, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
    HMENU zoom = popupOf({{L"In", nullptr}, {L"Out", nullptr}});
    HMENU view = popupOf({{L"Grid", nullptr}, {L"Zoom", zoom}});
    HMENU file = popupOf({{L"New", nullptr}});
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"File");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), L"View");
    // The window now owns the bar and destroys it with itself, so the test doesn't.
    ASSERT_TRUE(SetMenu(window->GetWindowHandle(), bar));
    SetForegroundWindow(window->GetWindowHandle());
    SetFocus(window->GetWindowHandle());
    pumpMessages();
    RecordingActionRecorder* commands = RecordingActionRecorder::Install();
    auto action = makeAction<MenuItemAction>(0, PathOf(window.get()));
    // The keys are Alt+Space, Right to File, Right to View, Down past Grid, Right into Zoom, Down
    // past In, Enter on Out.
    action->itemPath = {u"View", u"Zoom", u"Out"};
    ASSERT_TRUE(action->Execute());
    EXPECT_TRUE(pumpUntil([&] { return !commands->commands.empty(); }, 10000));
    // Out has id 102, which no other item in these menus shares, so the id proves which item was
    // chosen.
    EXPECT_EQ(commands->commands, std::vector<unsigned>{GetMenuItemID(zoom, 1)});
    pumpUntil([] { return ActionPlayer::GetGlobal(false) == nullptr; }, 5000);
    InstallActionRecorder(nullptr);

    auto missing = makeAction<MenuItemAction>(0, PathOf(window.get()));
    missing->itemPath = {u"View", u"Nope"};
    EXPECT_FALSE(missing->Execute());
    CountedRef<TestWindow> plain(new TestWindow({100, 300, 100, 100}));
    plain->SetName("Plain");
    // A window without a menu bar makes GetMenu return null, and the action fails.
    auto noBar = makeAction<MenuItemAction>(0, PathOf(plain.get()));
    noBar->itemPath = {u"View"};
    EXPECT_FALSE(noBar->Execute());
}

// A pop-up control's item is chosen by stepping down its items from the top.
TEST_F(Playback, APopupItemIsSelectedByItsKeys) {
    CountedRef<TestWindow> window(new TestWindow({100, 100, 200, 150}));
    auto popup = addView<zelui::ui::UI_Popup>(window.get(), {20, 20, 120, 22}, 0);
    // The blank entry takes an index but no key: Blue is index 3 and is reached by three Downs.
    popup->SetItems({u"Red", u"", u"Green", u"Blue"});
    popup->SetWantsFocus(true);
    SetForegroundWindow(window->GetWindowHandle());
    SetFocus(window->GetWindowHandle());
    pumpMessages();
    ASSERT_TRUE(popup->TakeFocus());
    // With nothing selected the first Down lands on Red, which the script counts on.
    popup->SetSelectedIndex(-1);

    // Refused are a path of two levels, a text that isn't there and an empty path.
    const struct {
        std::deque<std::u16string> itemPath;
        bool played;
    } refused[] = {{{u"Red", u"Green"}, false}, {{u"Purple"}, false}, {{}, false}};
    for (const auto& c : refused) {
        auto action = makeAction<ContextMenuItemAction>(0, PathOf(popup.get()));
        action->itemPath = c.itemPath;
        EXPECT_EQ(action->Execute(), c.played);
    }
    // A refusal comes before PlayKeyScript, so no player has been made.
    EXPECT_EQ(ActionPlayer::GetGlobal(false), nullptr);

    auto choose = makeAction<ContextMenuItemAction>(0, PathOf(popup.get()));
    choose->itemPath = {u"Blue"};
    ASSERT_TRUE(choose->Execute());
    EXPECT_TRUE(pumpUntil([] { return ActionPlayer::GetGlobal(false) == nullptr; }, 10000));
    pumpUntil([&] { return popup->GetSelectedIndex() == 3; }, 3000);
    EXPECT_EQ(popup->GetSelectedIndex(), 3);
}

// Outside a pop-up control, a context item needs the menu being tracked.
TEST_F(Playback, AContextItemWithoutATrackedMenuFails) {
    CountedRef<TestWindow> window(new TestWindow({100, 100, 200, 150}));
    auto action = makeAction<ContextMenuItemAction>(0, PathOf(window.get()));
    action->itemPath = {u"Copy"};
    EXPECT_FALSE(action->Execute());
    // A null node fails after the mouse buttons have been released.
    EXPECT_FALSE(action->PlayOnNode(nullptr));
}

// Closes the menu from within its own message loop, where a timer without a window still gets its
// callback.
void CALLBACK closeMenus(HWND, UINT, UINT_PTR, DWORD) { EndMenu(); }

// The player's timer runs inside the menu's own loop: the action finds the menu
// being tracked and walks it with keys, and the menu answers the item's command.
TEST_F(Playback, AContextItemIsChosenFromTheTrackedMenu) {
    CountedRef<TestWindow> window(new TestWindow({100, 100, 200, 150}));
    SetForegroundWindow(window->GetWindowHandle());
    SetFocus(window->GetWindowHandle());
    pumpMessages();
    CountedRef<zelui::utility::OS_Menu_WIN> menu(new zelui::utility::OS_Menu_WIN);
    CountedRef<zelui::utility::OS_Menu_WIN> more(new zelui::utility::OS_Menu_WIN);
    more->AppendItem(u"Deep", 12, nullptr);
    more->AppendItem(u"Deeper", 13, nullptr);
    menu->AppendItem(u"Cut", 10, nullptr);
    menu->AppendItem(u"Copy", 11, nullptr);
    menu->AppendSubmenuItem(u"More", more.get());

    // The 0.3 s let the menu open first, as ShowContextMenu blocks until it closes.
    auto action = makeAction<ContextMenuItemAction>(0.3, PathOf(window.get()));
    // The keys are Down to Cut, Down to Copy, Down to More, Right into the submenu, Down to
    // Deeper, Enter.
    action->itemPath = {u"More", u"Deeper"};
    ActionPlayer* player = ActionPlayer::GetGlobal(true);
    player->Load({action.get()});
    player->Start();
    // Should the walk fail, the menu is closed rather than left waiting.
    const UINT_PTR guard = SetTimer(nullptr, 0, 8000, &closeMenus);
    const unsigned chosen = zelui::ui::ShowContextMenu(menu.get(), window.get(), {10, 10});
    // The timer would otherwise fire during a later test and close its menu.
    KillTimer(nullptr, guard);
    // 13 is Deeper; a menu closed by the guard would return no such id.
    EXPECT_EQ(chosen, 13u);
    pumpUntil([] { return ActionPlayer::GetGlobal(false) == nullptr; }, 5000);
}

}  // namespace
