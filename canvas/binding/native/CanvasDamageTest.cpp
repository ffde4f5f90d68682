// Damaged layouts through eve_canvas_create, and a canvas of every kind of view
// under a storm of input while its cells change.
#include "canvas_binding/eve/EveCheckboxAdapter.h"
#include "canvas_binding_adapters/eve/EveNumberEditAdapter.h"
#include "canvas_keyboard/KeyboardT.h"
#include "support/TestDepth.h"
#include "testing/AllKindsLayout.h"
#include "testing/CanvasFixture.h"
#include "testing/DamagedTexts.h"
#include "testing/WindowTesting.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

using tolvo::any_regular_t;
using tolvo::name_t;

namespace {

// The all-kinds layout with a dialog at its root: in a canvas the canvas
// stands in for it, so nothing runs modally.
std::string canvasLayout() {
    std::string layout = eve_testing::kAllKinds;
    const std::string from = "view subview(name: 'All')";
    layout.replace(layout.find(from), from.size(), "view dialog(name: 'All')");
    return layout;
}

// A click may open a pop-up menu, whose loop waits for the user inside the
// storm's own pumping, where the storm cannot reach it; a thread timer's
// procedure runs inside that loop too and ends the menu.
VOID CALLBACK endOpenMenu(HWND, UINT, UINT_PTR, DWORD) { EndMenu(); }

class CanvasDamage : public canvas_testing::CanvasFixture {
protected:
    CanvasDamage() : CanvasFixture(eve_testing::kCells) {}
};

// Each damaged copy gives a canvas window or none, and none leaves anything:
// no window on the thread, no holder, no key handler, no entry in the session.
TEST_F(CanvasDamage, DamagedAllKindsLayoutsGiveACanvasOrLeaveNothing) {
    const std::string layout = canvasLayout();
    HWND whole = create(layout);
    ASSERT_NE(whole, nullptr);
    ASSERT_TRUE(DestroyWindow(whole));
    windows_testing::pumpMessages();
    const int windows = windows_testing::threadWindowCount();
    const std::size_t handlers = tolvo::keyboard_t::get().size();
    int built = 0, failed = 0;
    const int kCopies = testing_support::testDepth(1000, 10000);
    for (const std::string& text : tolvo_test::damaged_copies({layout}, kCopies, 102)) {
        HWND window = nullptr;
        try {
            window = create(text);
        } catch (const std::exception&) {
            // What fails after the parse reaches the caller; nothing stays behind.
        }
        if (window) {
            ++built;
            ASSERT_TRUE(DestroyWindow(window)) << text;
        } else {
            ++failed;
        }
        windows_testing::pumpMessages();
        ASSERT_EQ(windows_testing::threadWindowCount(), windows) << text;
        ASSERT_TRUE(zeladameve::get_eve_manager()->view_holders.empty()) << text;
        ASSERT_EQ(tolvo::keyboard_t::get().size(), handlers) << text;
        ASSERT_TRUE(canvas_testing::sessionWindows().empty()) << text;
    }
    EXPECT_GT(built, 0);
    EXPECT_GT(failed, 0);
    EXPECT_TRUE(canvas_testing::heapIsSound());
}

// A subview inside the layout takes the root over from the canvas: such a
// layout cannot be shown in a host window, and leaves nothing behind.
TEST_F(CanvasDamage, ALayoutWhoseSubviewTakesTheRootGivesNoCanvasAndLeavesNothing) {
    const int windows = windows_testing::threadWindowCount();
    EXPECT_EQ(create("layout l {\n view dialog(name: 'A') {\n  subview() { edit_text(bind: @words); }\n }\n}\n"),
              nullptr);
    windows_testing::pumpMessages();
    EXPECT_EQ(windows_testing::threadWindowCount(), windows);
    EXPECT_TRUE(zeladameve::get_eve_manager()->view_holders.empty());
}

// Clicks, keys and wheel turns posted at random places of a canvas of every
// kind while its cells are set at random: nothing breaks, and once the queue is
// idle every view shows its cell's value.
TEST_F(CanvasDamage, AStormOfInputWhileCellsChangeEndsWithEachViewShowingItsCell) {
    HWND window = create(canvasLayout(), tolvo::dictionary_t(), makeParent());
    ASSERT_NE(window, nullptr);
    SetWindowPos(window, nullptr, 0, 0, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    std::mt19937 random(97);
    const UINT mouse[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
                          WM_RBUTTONDOWN, WM_RBUTTONUP, WM_MOUSEMOVE};
    const int keys[] = {VK_TAB, VK_RETURN, VK_SPACE, VK_LEFT, VK_RIGHT,
                        VK_UP,  VK_DOWN,   '1',      VK_BACK, VK_ESCAPE};
    const int kRounds = testing_support::testDepth(400, 4000);
    const UINT_PTR menuCloser = SetTimer(nullptr, 0, 50, endOpenMenu);
    for (int round = 0; round < kRounds; ++round) {
        const LPARAM at = MAKELPARAM(random() % 400, random() % 300);
        switch (random() % 4) {
        case 0:
            PostMessageW(window, mouse[random() % std::size(mouse)], 0, at);
            break;
        case 1: {
            const int key = keys[random() % std::size(keys)];
            PostMessageW(window, WM_KEYDOWN, key, 1);
            PostMessageW(window, WM_KEYUP, key, 1 | (3u << 30));
            break;
        }
        case 2:
            PostMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, (random() % 2 ? 120 : -120)), at);
            break;
        default:
            model->set_cell_value(name_t("flag"), any_regular_t(random() % 2 == 0));
            model->set_cell_value(name_t("amount"), any_regular_t(static_cast<double>(random() % 50)));
            model->update();
        }
        if (round % 8 == 0) windows_testing::pumpMessages();
    }
    windows_testing::pumpMessages();
    KillTimer(nullptr, menuCloser);
    ASSERT_TRUE(IsWindow(window));
    model->set_cell_value(name_t("flag"), any_regular_t(false));
    model->set_cell_value(name_t("amount"), any_regular_t(17.0));
    model->update();
    windows_testing::pumpMessages();
    int checked = 0;
    for (zeladameve::UI_EveNodeAdapterBase* adapter : holderOf(window)->adapters) {
        if (auto* box = dynamic_cast<zeladameve::UI_EveCheckboxAdapter*>(adapter)) {
            if (box->name != L"c") continue;
            EXPECT_EQ(box->control->GetValue(), 0);
            ++checked;
        } else if (auto* number = dynamic_cast<zeladameve::UI_EveNumberEditAdapter*>(adapter)) {
            EXPECT_EQ(number->last_value, 17.0);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 2);
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_TRUE(canvas_testing::heapIsSound());
}

}  // namespace
