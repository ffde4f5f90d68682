/*
 * Checks the picture pop-up list box: where its list window opens, how it closes, and which
 * interactions it reports. Each test calls Open first, which makes the window and the control,
 * supplies the test pictures and starts the log; rows are then added and RunPopupMenu opens the
 * list. Keys and mouse events are handed directly to the list window. The log's entries tell the
 * outcomes apart: "begin" on opening, then "commit" or "cancel" on closing. The browsing mode, set
 * through selectionMode, also reports "update" as rows are selected.
 */
#include "canvas_eve_controls/UI_PicturePopupListBox.h"

#include "canvas_controls/UI_StaticText.h"
#include "testing/PopupTesting.h"
#include "testing/WindowTesting.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

using namespace windows_testing;
using eve_controls_testing::InteractionLog;
using eve_controls_testing::Pictures;
using eve_controls_testing::WindowRectOf;
using eve_controls_testing::WorkAreaOf;
using zelui::controls::UI_PicturePopupListBox;

namespace {

KeyboardEvent keyDown(WORD virtualKey) {
    KeyboardEvent event;
    event.kind = kKeyDown;
    event.virtualKey = static_cast<std::int16_t>(virtualKey);
    return event;
}

// A picture list at (10, 10), 120 by 20, in a window whose screen position each
// test picks; "small" is 12 high and "large" 16.
class PicturePopupList : public ToolkitTest {
protected:
    PicturePopupList() : pictures(*supplier.Get()) {
        pictures.Make(u"small", 12, 12);
        pictures.Make(u"large", 30, 16);
    }
    // A test may end with its list still open, so it is closed as a cancel while the window and
    // the log still exist; list is null if Open was never called.
    ~PicturePopupList() override {
        if (list) list->Close(true);
    }

    void Open(long screenX, long screenY) {
        window = CountedRef<TestWindow>(new TestWindow({screenX, screenY, 200, 60}, supplier.Get()));
        list = addView<UI_PicturePopupListBox>(window.get(), {10, 10, 120, 20});
        list->SetPictureSupplier([this](const std::u16string& name) { return pictures.Find(name); });
        log.Watch(*list);
        pumpMessages();
    }
    void AddTwoRows() {
        list->AddPictureRow(u"Small", u"small");
        list->AddPictureRow(u"Large", u"large");
    }
    // The far corner is 10 + 120 = 130 by 10 + 20 = 30. A null target makes MapWindowPoints
    // convert to screen coordinates, and the 2 has it treat the RECT as two points.
    RECT ControlOnScreen() {
        RECT rect{10, 10, 130, 30};
        MapWindowPoints(window->GetWindowHandle(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    HWND ListWindow() { return list->GetListWindow()->GetWindowHandle(); }

    Pictures pictures;
    CountedRef<TestWindow> window;
    CountedRef<UI_PicturePopupListBox> list;
    InteractionLog log;
};

TEST_F(PicturePopupList, RowsOfSixteenAndTwentyOpenFortyHighBelowTheControl) {
    Open(100, 100);
    AddTwoRows();
    // Each row is 4 higher than its picture, 12 + 4 = 16 and 16 + 4 = 20, and the list adds 4 of
    // its own.
    EXPECT_EQ(list->GetListHeight(), 4 + 16 + 20);
    ASSERT_EQ(list->GetList()->GetItemCount(), 2u);
    const auto* large = dynamic_cast<zelui::controls::UI_PicturePopupListBoxItem*>(list->GetList()->GetItemAt(1).get());
    ASSERT_NE(large, nullptr);
    // The picture starts at x 5 and is 30 wide, so the label at 40 leaves a gap of 5; 2 above and
    // 2 below the 16 make the row's 20.
    EXPECT_EQ(large->pictureView->GetBounds(true), (RectF{5, 2, 30, 16}));
    EXPECT_EQ(large->labelView->GetBounds(true).x, 40);

    list->RunPopupMenu(0);
    ASSERT_TRUE(list->IsOpen());
    const RECT control = ControlOnScreen();
    const RECT opened = WindowRectOf(ListWindow());
    EXPECT_EQ(opened.left, control.left);
    EXPECT_EQ(opened.top, control.bottom);
    EXPECT_EQ(opened.bottom - opened.top, 40);
    EXPECT_EQ(opened.right - opened.left, list->GetListWidth());
    EXPECT_TRUE(IsWindowVisible(ListWindow()));
    EXPECT_EQ(log.entries, std::vector<std::string>{"begin"});
    list->RunPopupMenu(0);
    EXPECT_EQ(log.entries.size(), 1u) << "an open list does not open again";
}

TEST_F(PicturePopupList, NearTheBottomOfTheWorkAreaTheListOpensAboveTheControl) {
    Open(100, 100);
    const RECT work = WorkAreaOf(window->GetWindowHandle());
    // The window's top is 35 above the work area's bottom and the control ends at least 30 below
    // that top, so at most 5 remain for a list 40 high.
    window->SetWindowRect({100, work.bottom - 35, 200, 60});
    AddTwoRows();
    list->RunPopupMenu(0);
    const RECT control = ControlOnScreen();
    // Confirms that the list really lacks room below; otherwise the position checks would say
    // nothing about opening above.
    ASSERT_GT(control.bottom + 40, work.bottom);
    const RECT opened = WindowRectOf(ListWindow());
    EXPECT_EQ(opened.top, control.top - 40);
    EXPECT_EQ(opened.bottom, control.top);
}

TEST_F(PicturePopupList, ATallListNearTheTopIsShortenedToEndAtTheWorkAreasBottom) {
    Open(100, 0);
    const RECT work = WorkAreaOf(window->GetWindowHandle());
    // A picture as high as the whole work area makes a row that fits neither below nor above the
    // control.
    pictures.Make(u"tall", 10, work.bottom - work.top);
    list->AddPictureRow(u"Tall", u"tall");
    list->RunPopupMenu(0);
    const RECT control = ControlOnScreen();
    const RECT opened = WindowRectOf(ListWindow());
    EXPECT_EQ(opened.top, control.bottom);
    EXPECT_EQ(opened.bottom, work.bottom);
}

TEST_F(PicturePopupList, EnterCommitsAndEscapeCancelsExactlyOnceAndTheControlShowsTheListsRow) {
    struct Case {
        WORD key;
        std::vector<std::string> entries;
    };
    const Case cases[] = {{VK_RETURN, {"begin", "changed", "commit"}}, {VK_ESCAPE, {"begin", "cancel"}}};
    Open(100, 100);
    AddTwoRows();
    for (const Case& c : cases) {
        log.entries.clear();
        list->RunPopupMenu(0);
        list->GetList()->SelectItemAtIndex(1, true);
        // A repeated key and a key with Shift must both be refused and leave the list open, or the
        // plain key after them would find nothing to close.
        KeyboardEvent repeat = keyDown(c.key);
        repeat.repeat = 1;
        EXPECT_FALSE(list->GetListWindow()->OnKeyEvent(list.get(), repeat));
        KeyboardEvent withShift = keyDown(c.key);
        withShift.modifiers = kModifierShift;
        EXPECT_FALSE(list->GetListWindow()->OnKeyEvent(list.get(), withShift));
        KeyboardEvent key = keyDown(c.key);
        EXPECT_TRUE(list->GetListWindow()->OnKeyEvent(list.get(), key));
        EXPECT_FALSE(list->IsOpen());
        EXPECT_FALSE(IsWindowVisible(ListWindow()));
        list->Close(false);
        // Selecting row 1 logs nothing by itself in this mode: "changed" comes only with Enter,
        // just before "commit".
        EXPECT_EQ(log.entries, c.entries) << "a second close does nothing";
        // Outside the browsing mode the pop-up's own index is never set.
        EXPECT_EQ(list->GetSelectedIndex(), -1);
        ASSERT_EQ(list->ChildCount(), 1);
        auto* shown = dynamic_cast<zelui::ui::UI_StaticText*>(list->GetChild(0).get());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetText(), u"Large");
        // In the control of 120 by 20, the row shown starts 4 from the left and 2 from the top,
        // and leaves 120 - 4 - 96 = 20 free at the right.
        EXPECT_EQ(shown->GetBounds(true), (RectF{4, 2, 96, 16}));
        EXPECT_EQ(list->RequestPicture(), pictures.Find(u"large"));
    }
}

TEST_F(PicturePopupList, InTheBrowsingModeSeparatorsCannotBeSelectedAndEachRowBrowsedIsChosen) {
    Open(100, 100);
    list->selectionMode = UI_PicturePopupListBox::kBrowseSelects;
    // The empty string becomes the separator: it keeps index 1 and is 10 high, so "Two" is still
    // index 2.
    list->SetItems({u"One", u"", u"Two"});
    list->SetSelectedIndex(2);
    list->RunPopupMenu(0);
    zelui::ui::UI_ListBox& rows = *list->GetList();
    ASSERT_EQ(rows.GetItemCount(), 3u);
    EXPECT_EQ(rows.GetSelection(), (std::set<unsigned>{2}));
    EXPECT_FALSE(rows.GetItemAt(1)->selectable);
    EXPECT_EQ(rows.GetItemAt(1)->GetBounds(true).height, 10);
    // The refused selection must leave the pop-up's own index at 2, as set before opening.
    rows.SelectItemAtIndex(1, true);
    EXPECT_FALSE(rows.GetItemAt(1)->IsSelected());
    EXPECT_EQ(list->GetSelectedIndex(), 2);
    rows.SelectItemAtIndex(0, true);
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    EXPECT_EQ(log.entries.back(), "update");
    list->GetListWindow()->OnActivate(2);
    EXPECT_FALSE(list->IsOpen());
    EXPECT_EQ(log.entries.back(), "commit");
    EXPECT_EQ(list->ChildCount(), 0) << "the browsing mode shows no row of its own";
}

TEST_F(PicturePopupList, APressOrWheelElsewhereCommitsAndGoesOnAPressOnTheListWindowIsConsumed) {
    Open(100, 100);
    AddTwoRows();
    struct Case {
        int kind;
        bool onListWindow, closes, consumed;
    };
    // The last two cases go to the list window's own OnMouseEvent, which consumes them; the others
    // go through its filter, which lets the event pass even when it closes the list.
    const Case cases[] = {{kMousePress, false, true, false},   {kMouseWheel, false, true, false},
                          {kMouseRelease, false, false, false}, {kMouseMove, false, false, false},
                          {kMousePress, true, true, true},      {kMouseRelease, true, true, true}};
    for (const Case& c : cases) {
        log.entries.clear();
        list->RunPopupMenu(0);
        MouseEvent event;
        event.kind = c.kind;
        event.button = kButtonLeft;
        const bool consumed = c.onListWindow
                                  ? list->GetListWindow()->OnMouseEvent(list->GetListWindow(), event)
                                  : list->GetListWindow()->FilterMouseEvent(window.get(), event);
        EXPECT_EQ(consumed, c.consumed) << c.kind;
        EXPECT_EQ(!list->IsOpen(), c.closes) << c.kind;
        // Cleans up for the next case: a list still open is cancelled here, while one already
        // closed ignores the call and keeps "commit" as its last entry.
        list->Close(true);
        EXPECT_EQ(log.entries.back(), c.closes ? "commit" : "cancel") << c.kind;
    }
    // A press inside the list window itself is the list's own.
    list->RunPopupMenu(0);
    MouseEvent press;
    press.kind = kMousePress;
    // The same kind of event that closed the list in the first case, now aimed at the list node;
    // only the open state is checked, not the filter's result.
    list->GetListWindow()->FilterMouseEvent(list->GetList(), press);
    EXPECT_TRUE(list->IsOpen());
}

}  // namespace
