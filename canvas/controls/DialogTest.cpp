/*
 * Runs real dialog windows owned by the test window and checks what ends them, with which result,
 * and what happens to the other windows meanwhile. Result 1 stands for OK and 0 for Cancel. Tests
 * either queue a key and let a guarded modal run find it, or step through BeginModal, PumpMessages
 * and EndModal to look at the dialog in between. Keys are posted, so they have no effect until one
 * of these loops takes them from the queue. The final test drives the system's file dialog through
 * a script instead.
 */
#include "canvas_controls/UI_Dialog.h"
#include "canvas_controls/UI_TextButton.h"
#include "canvas_controls/UI_TextEdit.h"
#include "canvas_windows/OpenFileDialog.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "support/WindowScript.h"
#include "testing/EditWindowTest.h"

namespace {

using namespace controls_testing;

// A dialog owned by the test window, with OK and Cancel buttons and a focusable
// view. A watchdog dismisses a modal run that the keys under test failed to end.
class Dialogs : public EditWindowTest {
protected:
    // A timer without a window calls its function from whichever message loop the thread is
    // running, so it also fires inside RunModal.
    Dialogs() { SetTimer(nullptr, 0, 5000, &Dialogs::watchdog); }
    ~Dialogs() override {
        // A tick that arrives after this fixture is gone must find no dialog to dismiss.
        running = nullptr;
        SetModifierKeys(0);
    }

    CountedRef<UI_Dialog> MakeDialog(UI_Node* parent) {
        CountedRef<UI_Dialog> dialog(
            new UI_Dialog(supplier.Get(), u"Dialog", 10, 10, {240, 160}, false, parent));
        // These members refer to the dialog made last. A test that makes a second dialog has to
        // copy the ones it still needs first.
        ok = addView<UI_TextButton>(dialog->GetContent(), {10, 100, 80, 24});
        cancel = addView<UI_TextButton>(dialog->GetContent(), {100, 100, 80, 24});
        field = addView(dialog->GetContent(), {10, 10, 80, 24}, ColorRGBA{0, 1, 0, 1});
        // Gives the focus a place that is not a button, so Enter has to go to the default button.
        field->focusable = true;
        ok->SetWantsFocus(true);
        cancel->SetWantsFocus(true);
        dialog->SetDefaultButton(ok.get());
        dialog->SetCancelButton(cancel.get());
        okLog.AttachChanged(*ok, [] { return 0; });
        return dialog;
    }
    CountedRef<UI_Dialog> MakeDialog() { return MakeDialog(window.get()); }

    // A key down and up, queued for the modal loop to find.
    void QueueKey(HWND target, int virtualKey, std::uint8_t modifiers = 0) {
        // The modifier state changes at once while the messages wait in the queue, so it has to
        // stay set until they are pumped and be cleared afterwards.
        SetModifierKeys(modifiers);
        // The layout Windows gives a key message: a repeat count of 1 in the low bits and the scan
        // code from bit 16.
        const LPARAM scan = 1 | (MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC) << 16);
        PostMessageW(target, WM_KEYDOWN, virtualKey, scan);
        // Bits 30 and 31 say that the key was down before and is now being released.
        PostMessageW(target, WM_KEYUP, virtualKey, scan | (1u << 30) | (1u << 31));
    }

    void RunGuarded(UI_Dialog& dialog) {
        // Tells the watchdog which dialog to dismiss, so a key that fails to end the run shows up
        // as a failed check and not as a hang.
        running = &dialog;
        dialog.RunModal();
        running = nullptr;
        SetModifierKeys(0);
    }

    static void CALLBACK watchdog(HWND, UINT, UINT_PTR, DWORD) {
        if (running) running->Dismiss();
    }

    // Static because a timer callback is a plain function and gets no fixture.
    static inline UI_Dialog* running = nullptr;
    CountedRef<UI_TextButton> ok, cancel;
    CountedRef<FillView> field;
    MessageLog okLog;
};

TEST_F(Dialogs, EnterPressesTheDefaultButtonAndAFocusedButtonPressesItself) {
    auto dialog = MakeDialog();
    EXPECT_EQ(dialog->GetName(), "UI_Dialog");
    EXPECT_EQ(FindEnclosingDialog(ok.get()), dialog.get());
    EXPECT_EQ(FindEnclosingDialog(window.get()), nullptr);
    EXPECT_TRUE(ok->HasDefaultAppearance());
    field->TakeFocus();
    // The key is queued first, since RunModal does not return until the dialog is done.
    QueueKey(dialog->GetWindowHandle(), VK_RETURN);
    RunGuarded(*dialog);
    EXPECT_EQ(dialog->GetResult(), 1);
    EXPECT_EQ(okLog.Count("changed"), 1);
    // The window is hidden by the end of the run but not destroyed; the same dialog runs again
    // below.
    EXPECT_FALSE(IsWindowVisible(dialog->GetWindowHandle()));

    cancel->TakeFocus();
    QueueKey(dialog->GetWindowHandle(), VK_RETURN);
    RunGuarded(*dialog);
    EXPECT_EQ(dialog->GetResult(), 0);
    // Still 1 from the first run: Enter pressed the focused Cancel and not the default button.
    EXPECT_EQ(okLog.Count("changed"), 1);
}

TEST_F(Dialogs, ReturnInAManyLineEditStaysThereAndKeypadEnterCommitsIt) {
    auto dialog = MakeDialog();
    CountedRef<UI_TextEdit> notes(new UI_TextEdit(editMultiLine, 0));
    notes->SetBounds({10, 40, 200, 50});
    notes->SetVisible(true);
    dialog->GetContent()->AddChild(notes.get());
    MessageLog notesLog;
    notesLog.Attach(*notes, [] { return 0; });
    // Stepped by hand, because the test has to look at the text between two keys while the dialog
    // stays open.
    dialog->BeginModal();
    dialog->PumpMessages();
    ClickInto(*notes);
    TypeTo(EditOf(*notes), u"a");
    QueueKey(EditOf(*notes), VK_RETURN);
    dialog->PumpMessages();
    EXPECT_EQ(notes->GetText(), u"a\r\n");
    EXPECT_FALSE(dialog->IsDone());
    SetModifierKeys(0);
    // Both Enter keys send VK_RETURN; bit 24, the extended-key flag, marks the one on the keypad.
    // QueueKey does not set it, so the message is built here.
    const LPARAM keypad = 1 | (MapVirtualKeyW(VK_RETURN, MAPVK_VK_TO_VSC) << 16) | (1 << 24);
    PostMessageW(EditOf(*notes), WM_KEYDOWN, VK_RETURN, keypad);
    dialog->PumpMessages();
    EXPECT_TRUE(dialog->IsDone());
    EXPECT_EQ(dialog->GetResult(), 1);
    EXPECT_EQ(notesLog.Kinds(), (std::vector<std::string>{"begin", "changed", "commit", "changed"}));
    dialog->EndModal();
}

TEST_F(Dialogs, OnlyAnEnabledShownDefaultButtonIsPressed) {
    auto dialog = MakeDialog();
    dialog->BeginModal();
    field->TakeFocus();
    // A disabled default button swallows Enter: it is not pressed, and the dialog does not fall
    // back to its own OK either.
    ok->SetDisabled(true);
    QueueKey(dialog->GetWindowHandle(), VK_RETURN);
    dialog->PumpMessages();
    EXPECT_FALSE(dialog->IsDone());
    EXPECT_EQ(okLog.Count("changed"), 0);
    // Without a shown default button Enter is the dialog's own OK.
    ok->SetDisabled(false);
    ok->SetVisible(false);
    field->TakeFocus();
    QueueKey(dialog->GetWindowHandle(), VK_RETURN);
    dialog->PumpMessages();
    EXPECT_TRUE(dialog->IsDone());
    EXPECT_EQ(dialog->GetResult(), 1);
    // Result 1 without a change message shows that the dialog itself answered and the hidden
    // button was not pressed.
    EXPECT_EQ(okLog.Count("changed"), 0);
    dialog->EndModal();
}

TEST_F(Dialogs, EscapeAndTheCloseButtonCancelButShiftEscapeDoesNot) {
    auto dialog = MakeDialog();
    // 7 is neither OK nor Cancel, so it shows whether anything has written the result.
    dialog->SetResult(7);
    dialog->BeginModal();
    field->TakeFocus();
    QueueKey(dialog->GetWindowHandle(), VK_ESCAPE, kModifierShift);
    dialog->PumpMessages();
    SetModifierKeys(0);
    EXPECT_FALSE(dialog->IsDone());
    EXPECT_EQ(dialog->GetResult(), 7);
    QueueKey(dialog->GetWindowHandle(), VK_ESCAPE);
    dialog->PumpMessages();
    EXPECT_TRUE(dialog->IsDone());
    EXPECT_EQ(dialog->GetResult(), 0);
    dialog->EndModal();

    dialog->SetResult(7);
    dialog->BeginModal();
    // A new modal run has to clear the done state that the previous one left.
    EXPECT_FALSE(dialog->IsDone());
    // SendMessage calls the window's handler directly, so no pumping is needed before the checks.
    SendMessageW(dialog->GetWindowHandle(), WM_CLOSE, 0, 0);
    EXPECT_TRUE(dialog->IsDone());
    EXPECT_EQ(dialog->GetResult(), 0);
    // The default handling of WM_CLOSE destroys the window; here it must survive the cancel.
    EXPECT_TRUE(IsWindow(dialog->GetWindowHandle()));
    dialog->EndModal();
}

TEST_F(Dialogs, AResponseMayKeepTheDialogOpen) {
    auto dialog = MakeDialog();
    std::vector<int> responses;
    // Answering true keeps the dialog open, so OK does not end it and Cancel does.
    dialog->SetResponse([&](UI_Dialog::Response r) {
        responses.push_back(r);
        return r == UI_Dialog::kResponseOK;
    });
    dialog->BeginModal();
    ok->Trigger(true, 0);
    EXPECT_FALSE(dialog->IsDone());
    // The result is already that of the OK, although the dialog stays open.
    EXPECT_EQ(dialog->GetResult(), 1);
    cancel->Trigger(true, 0);
    EXPECT_TRUE(dialog->IsDone());
    EXPECT_EQ(responses, (std::vector<int>{1, 0}));
    dialog->EndModal();
}

TEST_F(Dialogs, AReplacedDefaultButtonNoLongerMeansOK) {
    auto dialog = MakeDialog();
    CountedRef<UI_TextButton> other = addView<UI_TextButton>(dialog->GetContent(), {190, 100, 40, 24});
    dialog->SetDefaultButton(other.get());
    dialog->SetCancelButton(nullptr);
    dialog->BeginModal();
    // Both buttons have lost their roles, `ok` to `other` and `cancel` to nothing, so pressing
    // them must leave the dialog running.
    ok->Trigger(true, 0);
    cancel->Trigger(true, 0);
    EXPECT_FALSE(dialog->IsDone());
    other->Trigger(true, 0);
    EXPECT_TRUE(dialog->IsDone());
    EXPECT_EQ(dialog->GetResult(), 1);
    dialog->EndModal();
}

TEST_F(Dialogs, OwnerAndOwnedWindowsAreDisabledWhileModalAndRestoredAfter) {
    HWND owned =
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, Handle(), nullptr, nullptr, nullptr);
    // Disabled before the dialog starts. Ending the dialog must enable only what it disabled
    // itself, so this window has to stay off.
    HWND offBefore = CreateWindowExW(0, L"STATIC", L"", WS_POPUP | WS_DISABLED, 0, 0, 10, 10, Handle(),
                                     nullptr, nullptr, nullptr);
    auto dialog = MakeDialog();
    dialog->BeginModal();
    EXPECT_TRUE(dialog->IsModal());
    EXPECT_FALSE(IsWindowEnabled(Handle()));
    EXPECT_FALSE(IsWindowEnabled(owned));
    // The dialog is owned by the same window as the other two and has to be left out when they are
    // disabled.
    EXPECT_TRUE(IsWindowEnabled(dialog->GetWindowHandle()));
    EXPECT_TRUE(IsWindowVisible(dialog->GetWindowHandle()));
    dialog->EndModal();
    EXPECT_TRUE(IsWindowEnabled(Handle()));
    EXPECT_TRUE(IsWindowEnabled(owned));
    EXPECT_FALSE(IsWindowEnabled(offBefore));

    // A window that went away meanwhile is passed over; a dialog let go while modal
    // gives everything back.
    dialog->BeginModal();
    // The dialog noted this window when it began, and must cope with a handle that is no longer
    // valid when it gives the windows back.
    DestroyWindow(owned);
    dialog = CountedRef<UI_Dialog>();
    ok = cancel = CountedRef<UI_TextButton>();
    EXPECT_TRUE(IsWindowEnabled(Handle()));
    DestroyWindow(offBefore);
}

TEST_F(Dialogs, NestedDialogsEndedFromTheirOwnHandlers) {
    auto outer = MakeDialog();
    // Making the inner dialog replaces `ok`, so the outer button is kept here.
    auto outerOk = ok;
    CountedRef<UI_Dialog> inner;
    // Stays -1 if the nested dialog never ran, which neither result could be mistaken for.
    int innerResult = -1;
    auto nested = std::make_shared<ControlChangedHandlers::Function>([&](UI_ControlChangedMessage&) {
        inner = MakeDialog(outer.get());
        // The inner dialog closes itself from its own message handling.
        PostMessageW(inner->GetWindowHandle(), WM_CLOSE, 0, 0);
        // Runs a second modal loop inside the outer one, from the change message of the outer OK
        // button.
        inner->RunModal();
        innerResult = inner->GetResult();
        // The end of the inner dialog frees only its own owner; the test window stays disabled
        // because the outer dialog is still modal.
        EXPECT_TRUE(IsWindowEnabled(outer->GetWindowHandle()));
        EXPECT_FALSE(IsWindowEnabled(Handle()));
    });
    outerOk->AddChangedHandler(nested);
    field->TakeFocus();
    QueueKey(outer->GetWindowHandle(), VK_RETURN);
    RunGuarded(*outer);
    EXPECT_EQ(innerResult, 0);
    EXPECT_EQ(outer->GetResult(), 1);
    EXPECT_TRUE(IsWindowEnabled(Handle()));
    *nested = nullptr;
}

TEST_F(Dialogs, CentredOnTheParentOrOnTheFirstMonitor) {
    auto dialog = MakeDialog();
    const RectL parent = window->GetWindowRect();
    const RectL own = dialog->GetWindowRect();
    // Half of the difference, in whole numbers, counted from the parent's corner.
    EXPECT_EQ(own.x, (parent.width - own.width) / 2 + parent.x);
    EXPECT_EQ(own.y, (parent.height - own.height) / 2 + parent.y);
    EXPECT_EQ(own.width, 240);

    // A minimized parent has no useful place to centre on, so the monitor is used instead.
    ShowWindow(Handle(), SW_MINIMIZE);
    dialog->Center();
    const RectL centred = dialog->GetWindowRect();
    RECT screen{};
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // The primary monitor has its top left corner at (0, 0), so this point finds it.
    GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &info);
    screen = info.rcMonitor;
    // Here each width is halved on its own. For 1920 and 241 that gives 960 - 120 = 840, where
    // half the difference would be 839.
    EXPECT_EQ(centred.x, screen.left + ((screen.right - screen.left) >> 1) - (own.width >> 1));
    EXPECT_EQ(centred.y, screen.top + ((screen.bottom - screen.top) >> 1) - (own.height >> 1));
    ShowWindow(Handle(), SW_RESTORE);
    dialog->RestoreWindowPlacement();
    EXPECT_EQ(dialog->GetWindowRect().width, 240);
}

TEST_F(Dialogs, TheFileDialogFiltersAndAnswersThePathOrNothing) {
    // Pairs of label and pattern, each ended by a null, with one more null to close the list. The
    // length is given because the nulls would cut the literal short: 17 + 1 + 5 + 1 + 15 + 1 + 3 +
    // 1 + 1 = 45.
    EXPECT_EQ(OpenFileFilter("png"),
              std::u16string(u"PNG Files (*.png)\0*.png\0All Files (*.*)\0*.*\0\0", 45));
    testing_support::TempDir temp{L"open-dialog"};
    const std::filesystem::path file = temp.path() / "picture.png";
    // Puts a real file behind the path the script will enter; nothing here reads its contents.
    testing_support::writeFileBytes(file, {1, 2, 3});
    HWND owned =
        CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, Handle(), nullptr, nullptr, nullptr);

    // The script's step also notes whether the owner was disabled while the dialog ran.
    testing_support::OpenDialogAnswer user{file.wstring(), {}};
    bool ownerWasDisabled = false;
    auto step = [&](HWND dialog) {
        // Has to be read while the dialog is up, because the owner is enabled again by the time
        // the call returns.
        ownerWasDisabled = !IsWindowEnabled(Handle());
        user(dialog);
    };
    std::u16string chosen;
    {
        // #32770 is the window class of standard Windows dialogs. The script has to exist before
        // the next call, which blocks until the dialog is closed.
        testing_support::WindowScript script(L"#32770", nullptr, step);
        chosen = ShowOpenFileDialog("png", window.get());
        EXPECT_EQ(script.failure(), "");
    }
    EXPECT_EQ(std::wstring(chosen.begin(), chosen.end()), file.wstring());
    EXPECT_EQ(user.types, (std::vector<std::wstring>{L"PNG Files (*.png)", L"All Files (*.*)"}));
    EXPECT_TRUE(ownerWasDisabled);
    EXPECT_TRUE(IsWindowEnabled(Handle()));
    EXPECT_TRUE(IsWindowEnabled(owned));

    // With no path to enter, the dialog ends without a choice, and the answer is an empty string.
    // The owner has to be enabled again on this way out too.
    user.answer.clear();
    {
        testing_support::WindowScript script(L"#32770", nullptr, step);
        EXPECT_EQ(ShowOpenFileDialog("png", window.get()), u"");
        EXPECT_EQ(script.failure(), "");
    }
    EXPECT_TRUE(IsWindowEnabled(Handle()));
    DestroyWindow(owned);
}

}  // namespace
