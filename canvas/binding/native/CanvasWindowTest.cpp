// The canvas window as a host's window sees it: sizes, keys, the focus and the
// clicks its views leave to the host.
#include "canvas_binding_adapters/eve/EveNumberEditAdapter.h"
#include "canvas_binding_adapters/eve/EvePopupAdapter.h"
#include "canvas_controls/UI_Checkbox.h"
#include "canvas_nodes/UI_Container.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "support/FileBytes.h"
#include "support/PictureText.h"
#include "support/SourceDir.h"
#include "support/TempDir.h"
#include "testing/CanvasFixture.h"
#include "testing/WindowTesting.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cwchar>
#include <filesystem>
#include <string>
#include <vector>

using tolvo::any_regular_t;
using tolvo::name_t;
using zelui::ui::RectL;
using zelui::ui::UI_Node;

namespace {

const char kSheet[] = "sheet s { interface: flag : true; amount : 2; }";
// Three tab stops in order, and room below them where no view is.
const char kLayout[] =
    "layout l { view dialog(name: 'Canvas') { checkbox(name: 'Flag', bind: @flag, identifier: 'flag',"
    " horizontal: align_fill); edit_number(name: 'Amount', bind: @amount, characters: 5,"
    " identifier: 'amount'); button(name: 'OK', action: @ok, default: true, identifier: 'ok'); } }";

void setModifierKeys(bool shift, bool control) {
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_SHIFT] = state[VK_LSHIFT] = shift ? 0x80 : 0;
    state[VK_CONTROL] = state[VK_LCONTROL] = control ? 0x80 : 0;
    SetKeyboardState(state);
}

// A key-down as the window receives it, with the modifiers held meanwhile.
LRESULT pressKey(HWND window, int virtualKey, bool shift = false, bool control = false) {
    setModifierKeys(shift, control);
    const LPARAM flags = 1 | (MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC) << 16);
    const LRESULT result = SendMessageW(window, WM_KEYDOWN, virtualKey, flags);
    setModifierKeys(false, false);
    return result;
}

UI_Node* focusNode() {
    zelui::ui::UI_NodeManager* manager = zelui::ui::UI_NodeManager::Get();
    return manager ? manager->FocusNode() : nullptr;
}

void recordAction(name_t action, const any_regular_t&, void* data) {
    static_cast<std::vector<std::string>*>(data)->push_back(action.c_str());
}

// Where a host window's mouse-button messages arrived, in its client coordinates.
std::vector<std::pair<UINT, POINT>> parentClicks;

LRESULT CALLBACK recordingParent(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK)
        parentClicks.push_back(
            {message, POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))}});
    return DefWindowProcW(window, message, wParam, lParam);
}

const wchar_t* recordingParentClass() {
    static const ATOM atom = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = recordingParent;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"CanvasTestHost";
        return RegisterClassW(&windowClass);
    }();
    return atom ? L"CanvasTestHost" : nullptr;
}

class CanvasWindow : public canvas_testing::CanvasFixture {
protected:
    CanvasWindow() : CanvasFixture(kSheet) {}

    UI_Node* view(HWND window, const wchar_t* identifier) {
        zeladameve::UI_EveViewHolder* holder = holderOf(window);
        return holder ? holder->find_node(identifier) : nullptr;
    }
};

TEST_F(CanvasWindow, EachNewSizeLaysTheLayoutOutOnceAndAnUnchangedSizeNotAtAll) {
    HWND window = create(kLayout, tolvo::dictionary_t(), makeParent());
    ASSERT_NE(window, nullptr);
    UI_Node* flag = view(window, L"flag");
    ASSERT_NE(flag, nullptr);
    SetWindowPos(window, nullptr, 0, 0, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    const RectL narrow = flag->GetIntBounds(true);
    SetWindowPos(window, nullptr, 0, 0, 340, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    const RectL wide = flag->GetIntBounds(true);
    EXPECT_EQ(wide.width - narrow.width, 40) << "the filling view follows the canvas's width";

    // The same size again leaves the views where they are, even moved by hand.
    const RectL moved{1, 1, 5, 5};
    flag->SetIntBounds(moved);
    SendMessageW(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(340, 200));
    EXPECT_EQ(flag->GetIntBounds(true), moved);
    SendMessageW(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(341, 200));
    EXPECT_EQ(flag->GetIntBounds(true).width, wide.width + 1);
}

TEST_F(CanvasWindow, TabAndShiftTabMoveTheFocusThroughTheViewsInOrderAndControlTabIsLeftAlone) {
    HWND window = create(kLayout, tolvo::dictionary_t(), makeParent());
    ASSERT_NE(window, nullptr);
    ShowWindow(parent, SW_SHOW);
    SetForegroundWindow(parent);
    UI_Node* canvas = holderOf(window)->root->node.get();
    canvas->TakeFocus();
    const std::vector<UI_Node*> order = {view(window, L"flag"), view(window, L"amount"), view(window, L"ok")};
    for (UI_Node* node : order) ASSERT_NE(node, nullptr);
    const auto focusedIndex = [&order]() -> int {
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i]->HasFocus(false)) return static_cast<int>(i);
        return -1;
    };
    // Windows sees the focus in the canvas window, and in the number edit's own
    // text window while the number edit has it.
    std::vector<HWND> windowsFocus;
    for (int expected = 0; expected < 3; ++expected) {
        pressKey(window, VK_TAB);
        EXPECT_EQ(focusedIndex(), expected) << "after Tab " << expected + 1;
        windowsFocus.push_back(GetFocus());
    }
    for (int expected = 1; expected >= 0; --expected) {
        pressKey(window, VK_TAB, true);
        EXPECT_EQ(focusedIndex(), expected) << "after Shift+Tab back to " << expected;
        windowsFocus.push_back(GetFocus());
    }
    ASSERT_EQ(windowsFocus.size(), 5u);
    // The dialog's window holds one content container: Shift+Tab before the
    // first view wraps to the last, and Tab past the last to the first.
    pressKey(window, VK_TAB, true);
    EXPECT_EQ(focusedIndex(), 2) << "Shift+Tab before the first view";
    pressKey(window, VK_TAB);
    EXPECT_EQ(focusedIndex(), 0) << "Tab past the last view";
    for (std::size_t at : {0u, 2u, 4u}) EXPECT_EQ(windowsFocus[at], window) << at;
    for (std::size_t at : {1u, 3u}) {
        EXPECT_NE(windowsFocus[at], window) << at;
        EXPECT_TRUE(IsChild(window, windowsFocus[at])) << at;
    }
    UI_Node* before = focusNode();
    pressKey(window, VK_TAB, false, true);
    EXPECT_EQ(focusNode(), before) << "Control+Tab is no canvas key";
}

TEST_F(CanvasWindow, EnterRunsTheDefaultButtonsActionThroughTheCanvasKeyHandlers) {
    std::vector<std::string> actions;
    HWND window =
        create(kLayout, tolvo::dictionary_t(), makeParent(), nullptr, nullptr, recordAction, &actions);
    ASSERT_NE(window, nullptr);
    holderOf(window)->root->node->TakeFocus();
    pressKey(window, VK_RETURN);
    EXPECT_EQ(actions, std::vector<std::string>{"ok"});
    // Keypad Enter arrives as extended Return.
    const LPARAM keypad = 1 | (MapVirtualKeyW(VK_RETURN, MAPVK_VK_TO_VSC) << 16) | (1 << 24);
    SendMessageW(window, WM_KEYDOWN, VK_RETURN, keypad);
    EXPECT_EQ(actions, (std::vector<std::string>{"ok", "ok"}));
    // Once the layout is gone its handlers are too.
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_EQ(tolvo::keyboard_t::get().dispatch(13, true, 0, any_regular_t(static_cast<UI_Node*>(nullptr))),
              false);
}

TEST_F(CanvasWindow, AClickNoViewTakesReachesTheHostWindowWhereMapWindowPointsPutsIt) {
    HWND host = makeParent(recordingParentClass());
    ASSERT_NE(host, nullptr);
    HWND window = create(kLayout, tolvo::dictionary_t(), host);
    ASSERT_NE(window, nullptr);
    // Laid out at the new size, the canvas stays where the host put it.
    SetWindowPos(window, nullptr, 30, 20, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    RECT placed{};
    GetWindowRect(window, &placed);
    MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, 30);
    EXPECT_EQ(placed.top, 20);
    EXPECT_EQ(placed.right - placed.left, 300);
    parentClicks.clear();
    // The bottom right corner, below and beside every view.
    const POINT inCanvas{290, 190};
    for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP})
        SendMessageW(window, message, 0, MAKELPARAM(inCanvas.x, inCanvas.y));
    POINT expected = inCanvas;
    MapWindowPoints(window, host, &expected, 1);
    ASSERT_EQ(parentClicks.size(), 4u);
    const UINT sent[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP};
    for (std::size_t i = 0; i < parentClicks.size(); ++i) {
        EXPECT_EQ(parentClicks[i].first, sent[i]);
        EXPECT_EQ(parentClicks[i].second.x, expected.x);
        EXPECT_EQ(parentClicks[i].second.y, expected.y);
    }
    EXPECT_EQ(expected.x, inCanvas.x + 30);

    // A click on a view stays in the canvas.
    parentClicks.clear();
    const RectL flag = view(window, L"flag")->GetIntBounds(true);
    const LPARAM onFlag = MAKELPARAM(flag.x + 4, flag.y + flag.height / 2);
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, onFlag);
    SendMessageW(window, WM_LBUTTONUP, 0, onFlag);
    EXPECT_TRUE(parentClicks.empty());
}

// pngcheck passes the canvas's picture and PIL finds each view painted inside
// the rectangle the layout gave it, and nothing painted where no view is.
TEST_F(CanvasWindow, ThePictureShowsEachViewInsideItsPlace) {
    HWND window = create(kLayout, tolvo::dictionary_t(), makeParent());
    ASSERT_NE(window, nullptr);
    SetWindowPos(window, nullptr, 0, 0, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    windows_testing::DibCanvas picture(300, 200, RGB(255, 0, 255));
    picture.Print(window);
    testing_support::TempDir folder(L"canvas-picture");
    const drawbot_testing::PngVerdict verdict = picture.SaveAndJudge(folder / L"canvas.png");
    ASSERT_TRUE(verdict.pngcheckPassed) << verdict.pngcheckOutput;
    ASSERT_EQ(verdict.width, 300);
    ASSERT_EQ(verdict.height, 200);
    const std::uint32_t background = verdict.at(299, 199);
    EXPECT_NE(background & 0xFFFFFFu, 0xFF00FFu) << "the canvas paints its whole area";
    RectL all{};
    for (const wchar_t* identifier : {L"flag", L"amount", L"ok"}) {
        const RectL place = view(window, identifier)->GetIntBounds(true);
        SCOPED_TRACE(std::string(identifier, identifier + wcslen(identifier)));
        ASSERT_FALSE(place.IsEmpty());
        int painted = 0;
        for (long y = place.y; y < place.y + place.height; ++y)
            for (long x = place.x; x < place.x + place.width; ++x) painted += verdict.at(x, y) != background;
        EXPECT_GT(painted, 0);
        all.height = std::max(all.height, place.y + place.height);
    }
    // Below the last view the canvas shows only its own colour.
    for (long y = all.height + 2; y < 200; ++y)
        for (long x = 0; x < 300; ++x) ASSERT_EQ(verdict.at(x, y), background) << x << "," << y;
}

std::string sampleFile(const char* name) {
    return testing_support::readFileBytes(std::filesystem::u8path(testing_support::projectSourceDir()) /
                                          "plug-ins/shell/tests/sample/resources/canvas" / name);
}

// The sample plug-in's settings over its own data model.
class SampleCanvas : public canvas_testing::CanvasFixture {
protected:
    SampleCanvas() : CanvasFixture(sampleFile("sheet.adm")) {}
};

// The canvas stands in for the layout's root whatever its kind: the sample's
// dialog lays its three views out as the canvas does, one under the other just
// inside the canvas's edge, not in a dialog's row within its wider margins.
TEST_F(SampleCanvas, TheRootsViewsStandInAColumnJustInsideTheCanvas) {
    const std::string layout = sampleFile("layout.eve");
    ASSERT_FALSE(layout.empty());
    HWND window = create(layout, tolvo::dictionary_t(), makeParent());
    ASSERT_NE(window, nullptr);
    SetWindowPos(window, nullptr, 0, 0, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    zeladameve::UI_EveViewHolder* holder = holderOf(window);
    ASSERT_NE(holder, nullptr);
    auto* canvas = dynamic_cast<zelui::ui::UI_Container*>(holder->root->root_node().get());
    ASSERT_NE(canvas, nullptr);
    // The number edit's label is a node of its own beside the edit.
    ASSERT_EQ(canvas->ChildCount(), 4);
    const auto place = [canvas](int index) { return canvas->GetChild(index)->GetIntBounds(true); };
    const RectL flag = place(0), count = place(1), countLabel = place(2), ok = place(3);
    const auto bottom = [](const RectL& r) { return r.y + r.height; };
    EXPECT_EQ(flag.x, 1);
    EXPECT_EQ(flag.y, 1);
    EXPECT_EQ(countLabel.x, 1);
    EXPECT_EQ(countLabel.y, bottom(flag) + 10);
    EXPECT_EQ(count.x, countLabel.x + countLabel.width);
    EXPECT_EQ(count.y, bottom(flag) + 10);
    EXPECT_EQ(ok.x, 1);
    EXPECT_EQ(ok.y, std::max(bottom(count), bottom(countLabel)) + 10);
}

// The first system edit control among the window's descendants.
HWND firstEditWindow(HWND ancestor) {
    for (HWND child = GetWindow(ancestor, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t className[16] = {};
        GetClassNameW(child, className, 16);
        if (_wcsicmp(className, L"EDIT") == 0) return child;
        if (HWND inner = firstEditWindow(child)) return inner;
    }
    return nullptr;
}

// The sample's canvas pictured as the host pictures it, its child windows
// printed with it into a bitmap that starts black: PIL finds the check box's,
// the number edit label's and the button's texts inside their views, and the
// number edit's native field shows its number on a ground of its own, not the
// black of a field nobody painted.
TEST_F(SampleCanvas, ThePictureShowsEveryLabelAndTheNumberInsideItsView) {
    HWND window = create(sampleFile("layout.eve"), tolvo::dictionary_t(), makeParent());
    ASSERT_NE(window, nullptr);
    SetWindowPos(window, nullptr, 0, 0, 720, 120, SWP_NOZORDER | SWP_NOACTIVATE);
    auto* canvas = dynamic_cast<zelui::ui::UI_Container*>(holderOf(window)->root->root_node().get());
    ASSERT_NE(canvas, nullptr);
    ASSERT_EQ(canvas->ChildCount(), 4);
    HWND field = firstEditWindow(window);
    ASSERT_NE(field, nullptr);
    RECT fieldArea{};
    GetClientRect(field, &fieldArea);
    MapWindowPoints(field, window, reinterpret_cast<POINT*>(&fieldArea), 2);

    windows_testing::DibCanvas picture(720, 120, RGB(0, 0, 0));
    picture.Print(window, PRF_CLIENT | PRF_CHILDREN);
    testing_support::TempDir folder(L"sample-canvas-picture");
    const auto png = folder / L"canvas.png";
    const drawbot_testing::PngVerdict verdict = picture.SaveAndJudge(png);
    ASSERT_TRUE(verdict.pngcheckPassed) << verdict.pngcheckOutput;
    const auto area = [&](const char* name, int index) {
        const RectL place = canvas->GetChild(index)->GetIntBounds(true);
        return testing_support::PictureArea{name, place.x, place.y, place.x + place.width,
                                            place.y + place.height};
    };
    const std::vector<testing_support::PictureArea> areas = {
        area("Enabled check box", 0),
        area("Count: label", 2),
        area("OK button", 3),
        {"number field", fieldArea.left, fieldArea.top, fieldArea.right, fieldArea.bottom}};
    const auto faults = testing_support::areasWithoutText(png, areas);
    EXPECT_EQ(faults.exitCode, 0) << faults.output;
    EXPECT_EQ(faults.output, "");
    // The number edit's view holds the native field, which lies inside it.
    const RectL edit = canvas->GetChild(1)->GetIntBounds(true);
    EXPECT_GE(fieldArea.left, edit.x);
    EXPECT_GE(fieldArea.top, edit.y);
    EXPECT_LE(fieldArea.right, edit.x + edit.width);
    EXPECT_LE(fieldArea.bottom, edit.y + edit.height);
    int black = 0;
    for (long y = edit.y; y < edit.y + edit.height; ++y)
        for (long x = edit.x; x < edit.x + edit.width; ++x) black += (verdict.at(x, y) >> 8) == 0;
    EXPECT_EQ(black, 0) << "the number edit's view is painted whole";
}

// A size the flag unlocks: what the user set is read only while the flag is on.
const char kUnlockSheet[] = "sheet s { interface: unlocked : true; size : 2 <== unlocked ? size : 0; }";
const char kUnlockLayout[] =
    "layout l { view dialog() { checkbox(name: 'Unlocked', bind: @unlocked, identifier: 'unlocked');"
    " edit_number(name: 'Size', bind: @size, identifier: 'size', units: [{name: 'in', scale: [1, 0]},"
    " {name: 'cm', scale: [2.54, 0]}]); } }";

class UnitCanvas : public canvas_testing::CanvasFixture {
protected:
    UnitCanvas() : CanvasFixture(kUnlockSheet) {}
};

// The cell's state reaches the number edit and the pop-up of its units alike,
// when the flag turns the cell off and when it turns it on again.
TEST_F(UnitCanvas, TheCellsStateEnablesAndDisablesTheUnitPopupWithTheEdit) {
    HWND window = create(kUnlockLayout, tolvo::dictionary_t(), makeParent());
    ASSERT_NE(window, nullptr);
    ShowWindow(parent, SW_SHOW);
    SetWindowPos(window, nullptr, 0, 0, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    zeladameve::UI_EveViewHolder* holder = holderOf(window);
    zeladameve::UI_EveNumberEditAdapter* size = nullptr;
    for (zeladameve::UI_EveNodeAdapterBase* adapter : holder->adapters)
        if (auto* edit = dynamic_cast<zeladameve::UI_EveNumberEditAdapter*>(adapter)) size = edit;
    ASSERT_NE(size, nullptr);
    ASSERT_NE(size->unit_popup, nullptr);
    UI_Node* unitPopup = size->unit_popup->control.get();
    auto* checkbox = dynamic_cast<zelui::ui::UI_Checkbox*>(holder->find_node(L"unlocked"));
    ASSERT_NE(checkbox, nullptr);
    // The space bar on the focused flag, as the user toggles it.
    checkbox->TakeFocus();
    const auto toggle = [window] {
        pressKey(window, VK_SPACE);
        SendMessageW(window, WM_KEYUP, VK_SPACE,
                     0xC0000001 | (MapVirtualKeyW(VK_SPACE, MAPVK_VK_TO_VSC) << 16));
    };
    EXPECT_FALSE(size->control->IsDisabled());
    EXPECT_FALSE(unitPopup->IsDisabled());
    toggle();
    EXPECT_EQ(checkbox->GetChecked(), 0);
    EXPECT_TRUE(size->control->IsDisabled());
    EXPECT_TRUE(unitPopup->IsDisabled());
    toggle();
    EXPECT_EQ(checkbox->GetChecked(), 1);
    EXPECT_FALSE(size->control->IsDisabled());
    EXPECT_FALSE(unitPopup->IsDisabled());
}

}  // namespace
