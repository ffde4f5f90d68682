/*
 * Runs handle_dialog on a small sheet and layout and checks the outcome it returns, first without
 * a window and then with a real modal dialog. The call blocks while the dialog is open, so a test
 * that shows one sets up its WindowScript beforehand; the script finds the window by its title and
 * presses keys in it. The helpers reach the dialog through the newest view holder of the shared
 * manager, so a holder left over from an earlier run could mislead them.
 */
#include "canvas_binding/eve/EveManager.h"
#include "canvas_binding/eve/EveRoots.h"
#include "canvas_binding/eve/EveViewHolder.h"
#include "canvas_binding/eve/HandleDialog.h"
#include "canvas_binding_factory/eve/EveWidgetFactory.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "support/WindowScript.h"
#include "testing/AdapterWindowTest.h"
#include "testing/ParameterDictionaries.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace zeladameve;
using tolvo::any_regular_t;
using tolvo::dictionary_t;
using tolvo::name_t;

namespace {

// "x" below 5 leaves "result" set; above it the user has to be asked.
const char kSheet[] =
    "sheet s\n{\ninterface:\n    x : 1;\n    word : 'a';\noutput:\n    result <== { x: x, word: word };\n"
    "invariant:\n    small <== x < 5;\n}\n";
const char kLayout[] =
    "layout l\n{\n    view dialog(name: 'Modal Test')\n    {\n"
    "        edit_text(name: 'Word:', identifier: 'word', bind: @word);\n"
    "        button(name: 'OK', identifier: 'ok', action: @ok, default: true);\n"
    "        button(name: 'Cancel', identifier: 'cancel', action: @cancel, cancel: true);\n"
    "        button(name: 'Reset', identifier: 'reset', action: @reset);\n    }\n}\n";

// The holder of the dialog being shown: the newest one.
UI_EveViewHolder* shownHolder() {
    UI_EveManager* manager = get_eve_manager();
    // The manager keeps ownership, so the pointer must not be used once the dialog has ended and
    // its holder is gone.
    return manager->view_holders.empty() ? nullptr : manager->view_holders.back().get();
}

// Presses the named button of the dialog being shown with the space bar.
void pressButton(HWND dialog, const wchar_t* identifier) {
    UI_EveViewHolder* holder = shownHolder();
    zelui::ui::UI_Node* node = holder ? holder->find_node(identifier) : nullptr;
    // An unknown identifier, or no dialog at all, presses nothing.
    if (!node) return;
    // The focus has to move first: the key goes to whichever window has the focus, and a button
    // takes the space bar only while focused.
    node->TakeFocus();
    testing_support::postKey(testing_support::focusedIn(dialog), VK_SPACE);
}

// The identifier of the dialog's view that holds the toolkit's focus (or of
// the dialog itself).
std::wstring focusedView() {
    UI_EveViewHolder* holder = shownHolder();
    zelui::ui::UI_NodeManager* manager = zelui::ui::UI_NodeManager::Get();
    if (!holder || !manager) return L"";
    // A view's focus may lie in a part of it, such as an edit's own window.
    for (zelui::ui::UI_Node* node = manager->FocusNode(); node; node = node->GetParentNode())
        for (const auto& [name, named] : holder->named_nodes)
            if (named.get() == node) return name;
    return L"";
}

// Tab, or Shift+Tab, pressed where Windows has the focus in the dialog.
void pressTab(HWND dialog, bool shift) {
    BYTE state[256];
    GetKeyboardState(state);
    // 0x80 is the high bit that marks a key as held down. The state belongs to this thread, which
    // also handles the message sent below.
    state[VK_SHIFT] = state[VK_LSHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(state);
    // Bits 0 to 15 hold the repeat count and bits 16 to 23 the scan code: a scan code of 0x0F
    // gives 0x000F0001. The key-up message adds bits 30 and 31, previously down and now being
    // released.
    const LPARAM flags = 1 | (MapVirtualKeyW(VK_TAB, MAPVK_VK_TO_VSC) << 16);
    // Sent rather than posted, so that the key has been handled when the call returns and the
    // caller can read the new focus at once.
    SendMessageW(testing_support::focusedIn(dialog), WM_KEYDOWN, VK_TAB, flags);
    // The focus is looked up again because the key-down may have moved it to another window.
    SendMessageW(testing_support::focusedIn(dialog), WM_KEYUP, VK_TAB, flags | 0xC0000000);
    // Shift is let go again, or keys pressed later would count as shifted.
    state[VK_SHIFT] = state[VK_LSHIFT] = 0;
    SetKeyboardState(state);
}

// Installs the widget factory that the layouts need for each test and clears the manager's default
// factory afterwards, since the manager outlives the fixture.
class HandleDialog : public eve_testing::AdapterWindowTest {
protected:
    HandleDialog() { install_eve_widget_factory(); }
    ~HandleDialog() override { get_eve_manager()->default_widget_factory = nullptr; }

    // Feeds handle_dialog from strings, with the fixture's supplier and window. The streams are
    // locals, which is enough because the call returns only after a shown dialog has ended.
    dialog_outcome_t run(const dictionary_t& input, unsigned options, const button_callback_t& callback = {},
                         const std::string& sheet = kSheet, const std::string& layout = kLayout) {
        std::istringstream layoutText(layout), sheetText(sheet);
        return handle_dialog(input, {}, options, layoutText, sheetText, callback, L"", supplier.Get(), window.get());
    }
};

TEST_F(HandleDialog, WithoutAUserTheOutcomeComesFromTheSheetAlone) {
    // x = 2 keeps x < 5 true, so the result is usable and no dialog is needed. The word comes from
    // the sheet's own initial value.
    const dialog_outcome_t quiet = run(eve_testing::dict({{"x", any_regular_t(2)}}), show_as_needed);
    EXPECT_EQ(quiet.command, eve_testing::dict({{"x", any_regular_t(2)}, {"word", any_regular_t("a")}}));
    EXPECT_EQ(quiet.terminating_action, name_t());
    EXPECT_TRUE(quiet.layout_state.empty());
    // Nothing changed after the inputs were set.
    EXPECT_TRUE(quiet.record.empty());

    const dialog_outcome_t never = run(eve_testing::dict({{"x", any_regular_t(3)}}), show_never);
    EXPECT_EQ(never.command, eve_testing::dict({{"x", any_regular_t(3)}, {"word", any_regular_t("a")}}));

    // x = 9 breaks the invariant, so a dialog would be needed, but the options forbid it and the
    // call has to throw.
    try {
        run(eve_testing::dict({{"x", any_regular_t(9)}}), show_never);
        FAIL() << "a needed dialog was not refused";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "handle_dialog: Invalid command parameters and UI not permitted.");
    }

    // This sheet has no cell named result, which gives an empty command and still opens no dialog.
    const dialog_outcome_t none =
        run({}, show_as_needed, {}, "sheet s\n{\ninterface:\n    x : 1;\noutput:\n    other <== x;\n}\n");
    EXPECT_TRUE(none.command.empty());
    EXPECT_TRUE(none.record.empty());
    EXPECT_TRUE(get_eve_manager()->view_holders.empty());
}

TEST_F(HandleDialog, ShownDialogsEndWithTheirActionAndLeaveNothingBehind) {
    // One showing of the dialog: the options and x it starts with, the key pressed in it, and the
    // action that key must lead to.
    struct Case {
        unsigned options;
        int x;
        WPARAM key;
        const char* action;
    };
    // Return presses the default button and Escape the cancel button. The middle case opens only
    // because x = 9 fails the invariant; the other two would need no dialog but ask for one.
    for (const Case& c : std::vector<Case>{{show_always, 1, VK_RETURN, "ok"},
                                           {show_as_needed, 9, VK_RETURN, "ok"},
                                           {show_always, 2, VK_ESCAPE, "cancel"}}) {
        std::vector<std::string> heard;
        testing_support::WindowScript script(nullptr, L"Modal Test", [&](HWND dialog) {
            testing_support::postKey(testing_support::focusedIn(dialog), c.key);
        });
        const dialog_outcome_t outcome =
            run(eve_testing::dict({{"x", any_regular_t(c.x)}}), c.options, [&](name_t action, const any_regular_t&) {
                heard.push_back(action.c_str());
                return true;
            });
        EXPECT_EQ(script.failure(), "") << c.action;
        EXPECT_EQ(outcome.terminating_action, name_t(c.action));
        // The callback hears the action exactly once.
        EXPECT_EQ(heard, std::vector<std::string>{c.action});
        // The command is filled in whichever button ended the dialog, even for cancel and for the
        // x = 9 that breaks the invariant.
        EXPECT_EQ(outcome.command, eve_testing::dict({{"x", any_regular_t(c.x)}, {"word", any_regular_t("a")}}));
        EXPECT_TRUE(get_eve_manager()->view_holders.empty());
    }
}

TEST_F(HandleDialog, ResetRestoresTheInputsAndAnyActionTheCallbackAnswersCloses) {
    std::vector<std::string> heard;
    testing_support::WindowScript script(nullptr, L"Modal Test", [&](HWND dialog) {
        // Changes a cell behind the dialog's back, so that the reset has something to undo: the
        // command below must hold 'a' again, not 'typed'.
        shownHolder()->sheet->set(name_t("word"), any_regular_t("typed"));
        shownHolder()->sheet->update();
        pressButton(dialog, L"reset");
    });
    const dialog_outcome_t outcome =
        run(eve_testing::dict({{"x", any_regular_t(4)}}), show_always, [&](name_t action, const any_regular_t&) {
            heard.push_back(action.c_str());
            return true;
        });
    EXPECT_EQ(script.failure(), "");
    EXPECT_EQ(heard, std::vector<std::string>{"reset"});
    // Reset closes the dialog here because the callback answers true, yet it is not reported as
    // the terminating action.
    EXPECT_EQ(outcome.terminating_action, name_t());
    EXPECT_EQ(outcome.command, eve_testing::dict({{"x", any_regular_t(4)}, {"word", any_regular_t("a")}}));
}

// A failing action leaves the modal loop alive (the default button still ends
// the dialog), and the caller hears of the failure once the dialog has ended.
TEST_F(HandleDialog, AFailingActionIsThrownAfterTheDialogEnded) {
    int calls = 0;
    testing_support::WindowScript script(nullptr, L"Modal Test", [&](HWND dialog) {
        testing_support::postKey(testing_support::focusedIn(dialog), VK_RETURN);
    });
    try {
        run({}, show_always, [&](name_t, const any_regular_t&) {
            // Only the first call throws. The script posts a single Return, so the count of 1
            // below also shows that the action is not run a second time.
            if (++calls == 1) throw std::runtime_error("the action failed");
            return true;
        });
        FAIL() << "the failure was swallowed";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "the action failed");
    }
    EXPECT_EQ(script.failure(), "");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(get_eve_manager()->view_holders.empty());
}

// Tab walks the dialog's views in their order, from the window to the first
// and past the last round to the first again; Shift+Tab walks the same ring
// back.
TEST_F(HandleDialog, TabAndShiftTabWalkTheDialogsViewsRoundInTheirOrder) {
    std::vector<std::wstring> forward, backward;
    testing_support::WindowScript script(nullptr, L"Modal Test", [&](HWND dialog) {
        // The window itself holds the focus when it opens.
        for (int i = 0; i != 5; ++i) {
            // The dialog has four named views, so the fifth Tab must come round to the first one.
            pressTab(dialog, false);
            forward.push_back(focusedView());
        }
        for (int i = 0; i != 4; ++i) {
            // Going back starts from 'word', where the forward walk stopped, so the first step
            // wraps to 'reset'.
            pressTab(dialog, true);
            backward.push_back(focusedView());
        }
        // The dialog is modal, so without this key the run call below would not return.
        testing_support::postKey(testing_support::focusedIn(dialog), VK_ESCAPE);
    });
    const dialog_outcome_t outcome = run({}, show_always, [](name_t, const any_regular_t&) { return true; });
    EXPECT_EQ(script.failure(), "");
    EXPECT_EQ(outcome.terminating_action, name_t("cancel"));
    EXPECT_EQ(forward, (std::vector<std::wstring>{L"word", L"ok", L"cancel", L"reset", L"word"}));
    EXPECT_EQ(backward, (std::vector<std::wstring>{L"reset", L"cancel", L"ok", L"word"}));
}

}  // namespace
