/*
 * Drives two kinds of pop-up with thousands of random openings, closings, posted window messages
 * and content removals, then checks the logs of what they announced. The fixture builds one window
 * with a picture list, a pop-up window button and a click view that opens the list. Each step
 * picks one action and pumps the messages, so its effects are done before the next step. The
 * verdict comes from firstFault, run over each control's log after both have been closed.
 */
#include "canvas_eve_controls/UI_ClickView.h"
#include "canvas_eve_controls/UI_PicturePopupListBox.h"
#include "canvas_eve_controls/UI_PopupWindow.h"
#include "canvas_eve_controls/UI_PopupWindowWindow.h"
#include "support/TestDepth.h"

#include "canvas_controls/UI_Checkbox.h"
#include "testing/PopupTesting.h"
#include "testing/WindowTesting.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace windows_testing;
using eve_controls_testing::InteractionLog;
using eve_controls_testing::Pictures;
using zelui::controls::UI_ClickView;
using zeladameve::controls::UI_PopupWindow;
using zelui::controls::UI_PicturePopupListBox;

namespace {

// Every begin is ended by exactly one commit or cancel, and nothing else is said
// of a closed pop-up. Answers the first fault, or an empty text.
std::string firstFault(const std::vector<std::string>& entries) {
    bool open = false;
    for (std::size_t i = 0; i != entries.size(); ++i) {
        const std::string& entry = entries[i];
        const bool ends = entry == "commit" || entry == "cancel";
        // A begin is wrong while an opening runs, and any other entry is wrong while none does.
        // For begin, commit, commit the third entry finds nothing open, and the answer is "commit
        // at 2".
        if (entry == "begin" ? open : !open) return entry + " at " + std::to_string(i);
        if (entry == "begin") open = true;
        if (ends) open = false;
    }
    return open ? "left open" : "";
}

// Both pop-ups and a click view in one window beside an ordinary view; the pop-up
// window's content holds a checkbox the storm may take away.
class PopupStorm : public ToolkitTest {
protected:
    PopupStorm() : pictures(*supplier.Get()) {
        pictures.Make(u"p", 16, 12);
        window = CountedRef<TestWindow>(new TestWindow({100, 100, 300, 120}, supplier.Get()));
        list = addView<UI_PicturePopupListBox>(window.get(), {10, 10, 60, 20});
        // Set before the rows are added, since AddPictureRow copies the supplier into the row and
        // takes the row's size from the picture's bounds.
        list->SetPictureSupplier([this](const std::u16string& name) { return pictures.Find(name); });
        for (const char16_t* label : {u"One", u"Two", u"Three"}) list->AddPictureRow(label, u"p");
        button = addView<UI_PopupWindow>(window.get(), {80, 10, 40, 20});
        content = CountedRef<FillView>(new FillView({1, 1, 0, 1}));
        content->SetBounds({0, 0, 100, 60});
        CountedRef<UI_Checkbox> box = addView<UI_Checkbox>(content.get(), {5, 5, 80, 14});
        // A handler that takes the whole content away, the checkbox with it.
        box->AddChangedHandler(std::make_shared<std::function<void(UI_ControlChangedMessage&)>>(
            [this](UI_ControlChangedMessage&) {
                // The first change leaves the checkbox in place and the second removes it from
                // inside its own notification, so a final count above one shows that this
                // happened.
                if (++changes % 2 == 0) content->RemoveAllChildren();
            }));
        button->SetContent(content.get());
        elsewhere = addView(window.get(), {200, 10, 40, 40}, ColorRGBA{0, 0, 1, 1});
        // A click view whose click opens the list, over a view of its own.
        clickView = addView<UI_ClickView>(window.get(), {10, 60, 120, 40});
        clickView->SetHighlight(true);
        addView(clickView.get(), {5, 5, 20, 20}, ColorRGBA{1, 0, 0, 1});
        clickView->AddChangedHandler(std::make_shared<std::function<void(UI_ControlChangedMessage&)>>(
            [this](UI_ControlChangedMessage&) { list->RunPopupMenu(0); }));
        // One log for each control, because both may be open at once and their begins and ends
        // would interleave, which firstFault would take for a fault.
        listLog.Watch(*list);
        buttonLog.Watch(*button);
    }

    // Declared first and so destroyed last: the list's supplier looks pictures up here for as long
    // as the list lives.
    Pictures pictures;
    CountedRef<TestWindow> window;
    CountedRef<UI_PicturePopupListBox> list;
    CountedRef<UI_PopupWindow> button;
    CountedRef<FillView> content, elsewhere;
    CountedRef<UI_ClickView> clickView;
    int changes = 0;
    InteractionLog listLog, buttonLog;
};

TEST_F(PopupStorm, RandomMessagesOpeningsAndLostContentEndEveryOpeningOnce) {
    // A fixed seed starts each run from the same number sequence, which helps in repeating a
    // failure.
    std::mt19937 random(94);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const UINT mouseMessages[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_MOUSEMOVE, WM_MOUSEWHEEL};
    const WPARAM keys[] = {VK_RETURN, VK_ESCAPE, 'A', VK_DOWN, VK_SPACE, VK_TAB};
    int opened = 0;
    const int kSteps = testing_support::testDepth(2000, 20000);
    for (int step = 0; step != kSteps; ++step) {
        // Gathered anew at each step, because a pop-up's window may not exist before its first
        // opening.
        std::vector<HWND> targets = {window->GetWindowHandle()};
        if (list->GetListWindow()) targets.push_back(list->GetListWindow()->GetWindowHandle());
        if (button->GetWindow()) targets.push_back(button->GetWindow()->GetWindowHandle());
        HWND target = targets[std::size_t(pick(0, int(targets.size()) - 1))];
        // Eleven equally likely values: mouse messages and keys have two each, and the default is
        // reached by 9 alone.
        switch (pick(0, 10)) {
        case 0:
            // Counted before the call, because RunPopupMenu does nothing on a list that is already
            // open. Openings through the click view are not counted.
            opened += !list->IsOpen();
            list->RunPopupMenu(0);
            break;
        case 1:
            opened += !button->IsOpen();
            button->RunPopupMenu(0);
            break;
        case 2:
            list->Close(pick(0, 1) != 0);
            button->Close(pick(0, 1) != 0);
            break;
        case 3:
            // What a handler destroying the content leaves behind, or a click view
            // switched off under the pointer.
            if (pick(0, 3) == 0) content->RemoveAllChildren();
            else clickView->SetDisabled(pick(0, 1) != 0);
            break;
        case 10:
            // A click on the checkbox inside the open pop-up window, while it is still there.
            if (content->ChildCount() > 0)
                static_cast<UI_Checkbox*>(content->GetChild(0).get())->Trigger(true, 0);
            break;
        case 4:
        case 5: {
            const UINT message = mouseMessages[pick(0, 4)];
            const WPARAM wParam = message == WM_MOUSEWHEEL ? MAKEWPARAM(0, WHEEL_DELTA) : MK_LBUTTON;
            // The ranges pass the edges of the 100 by 60 pop-up, so some points lie outside it. A
            // negative coordinate survives the packing as a signed 16-bit value.
            PostMessageW(target, message, wParam, MAKELPARAM(pick(-5, 250), pick(-5, 110)));
            break;
        }
        case 6:
        case 7: {
            const WPARAM key = keys[pick(0, 5)];
            // An lParam of 1 is a repeat count of one with the previous-state bit clear, so a
            // key-down describes a first press and not an auto-repeat.
            PostMessageW(target, pick(0, 1) ? WM_KEYDOWN : WM_KEYUP, key, 1);
            break;
        }
        case 8:
            PostMessageW(target, WM_ACTIVATE, pick(0, 1) ? WA_INACTIVE : WA_ACTIVE, 0);
            break;
        default:
            PostMessageW(target, WM_ACTIVATEAPP, pick(0, 1), 0);
            break;
        }
        pumpMessages();
    }
    // Ends whatever the last step left open, which firstFault would otherwise answer with "left
    // open". A control already closed adds no entry.
    list->Close(true);
    button->Close(true);
    pumpMessages();
    // In 2000 steps each control is asked to open about 180 times, so the bound leaves room for
    // requests made while it is open.
    EXPECT_GT(opened, 100);
    EXPECT_GT(changes, 1) << "the content's own handler took it away at least once";
    EXPECT_EQ(firstFault(listLog.entries), "");
    EXPECT_EQ(firstFault(buttonLog.entries), "");
    HWND focus = GetFocus();
    EXPECT_TRUE(focus == nullptr || IsWindow(focus));
}

}  // namespace
