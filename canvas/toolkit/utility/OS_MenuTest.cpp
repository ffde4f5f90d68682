/*
 * Drives OS_Menu through its public interface and compares the outcome with what Windows reports
 * for the underlying HMENU. The fixture supplies an empty menu and an error recorder; handleOf and
 * windowsItem bypass the wrapper, so a mistake made both in writing and in reading back cannot
 * hide. Further tests follow the reference counts and handle lifetimes of submenus, and check that
 * operations on absent items throw and are recorded as menu errors.
 */
#include "canvas_utility/MenuText.h"
#include "canvas_utility/OS_Menu_WIN.h"
#include "canvas_utility/UtilityError.h"
#include "testing/RecordingErrorManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>

namespace {

using zelui::ui::CountedRef;
using zelui::utility::OS_Menu;
using zelui::utility::OS_Menu_WIN;

// The static cast relies on CreateOSMenu making an OS_Menu_WIN. The handle is borrowed and is
// valid only while the menu object lives.
HMENU handleOf(const CountedRef<OS_Menu>& menu) { return static_cast<OS_Menu_WIN*>(menu.get())->GetHMENU(); }

// What Windows itself holds for an item, by position.
struct WindowsItem {
    UINT id = 0;
    UINT type = 0;
    UINT state = 0;
    HMENU submenu = nullptr;
    std::u16string text;
};

// Reads by position, so it also works for items whose id is unset or repeated. The text is fetched
// separately and stays escaped, as Windows stores it.
WindowsItem windowsItem(HMENU menu, int position) {
    WindowsItem item;
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU;
    EXPECT_TRUE(GetMenuItemInfoW(menu, position, TRUE, &info));
    item.id = info.wID;
    item.type = info.fType;
    item.state = info.fState;
    item.submenu = info.hSubMenu;
    // Zero-filled, so a separator, which has no text, reads as an empty string. Longer texts are
    // cut at 255 characters.
    wchar_t text[256] = {};
    GetMenuStringW(menu, position, text, 256, MF_BYPOSITION);
    // wchar_t is 16 bits wide on Windows, so the buffer can be read as UTF-16.
    item.text = reinterpret_cast<const char16_t*>(text);
    return item;
}

class OSMenu : public ::testing::Test {
protected:
    // Declared before the menu so that it is built first and destroyed last, and covers the menu's
    // creation and destruction.
    core_testing::ScopedRecordingErrorManager errors;
    CountedRef<OS_Menu> menu = zelui::utility::CreateOSMenu();
};

// Each ampersand is doubled by itself, also when several stand together: the three in "&&x&"
// become six.
TEST(MenuText, AmpersandsAreDoubledOnTheWayInAndHalvedOnTheWayOut) {
    const std::pair<std::u16string, std::u16string> cases[] = {{u"Save & Close", u"Save && Close"},
                                                               {u"&", u"&&"},
                                                               {u"&&x&", u"&&&&x&&"},
                                                               {u"", u""},
                                                               {u"plain", u"plain"}};
    for (const auto& [plain, escaped] : cases) {
        EXPECT_EQ(zelui::utility::EscapeMenuText(plain), escaped);
        EXPECT_EQ(zelui::utility::UnescapeMenuText(escaped), plain);
    }
}

TEST_F(OSMenu, ItemsReadBackFromWindowsAsTheyWereMade) {
    menu->AppendItem(u"Save & Close", 101, nullptr);
    menu->AppendSeparator(102);
    menu->AppendItem(u"Open", 103, nullptr);
    menu->InsertItemAtPosition(0, u"First", nullptr);
    // Inserting by position takes no id, so it is given in a second step.
    menu->SetItemIdAtPosition(0, 100);
    menu->InsertItemBeforeId(103, u"Before open", 104, nullptr);
    menu->InsertSeparatorAtPosition(1, 105);
    menu->InsertSeparatorBeforeId(103, 106);
    // The ids grew from 101, 102, 103 to 100, 101, 102, 104, 103 and, with the two separators, to
    // 100, 105, 101, 102, 104, 106, 103.
    HMENU handle = handleOf(menu);
    ASSERT_EQ(menu->GetItemCount(), 7);
    ASSERT_EQ(GetMenuItemCount(handle), 7);
    const struct {
        UINT id;
        bool separator;
        std::u16string shown;
        std::u16string read;
    } expected[] = {
        {100, false, u"First", u"First"},
        {105, true, u"", u""},
        {101, false, u"Save && Close", u"Save & Close"},
        {102, true, u"", u""},
        {104, false, u"Before open", u"Before open"},
        {106, true, u"", u""},
        {103, false, u"Open", u"Open"},
    };
    for (int position = 0; position < 7; ++position) {
        const WindowsItem item = windowsItem(handle, position);
        EXPECT_EQ(item.id, expected[position].id) << position;
        EXPECT_EQ((item.type & MFT_SEPARATOR) != 0, expected[position].separator) << position;
        // Separators carry no text, so only their id and type are compared.
        if (expected[position].separator) continue;
        EXPECT_EQ(item.text, expected[position].shown) << position;
        EXPECT_EQ(menu->GetItemTextAtPosition(position), expected[position].read) << position;
        EXPECT_EQ(menu->GetItemIdAtPosition(position), expected[position].id) << position;
    }
    EXPECT_EQ(menu->GetItemTextWithId(101), u"Save & Close");

    menu->SetItemTextWithId(103, u"Open & Run");
    EXPECT_EQ(windowsItem(handle, 6).text, u"Open && Run");
    menu->SetItemTextAtPosition(0, u"A&B");
    EXPECT_EQ(windowsItem(handle, 0).text, u"A&&B");
    EXPECT_EQ(menu->GetItemTextAtPosition(0), u"A&B");

    // Removing 104 and then the first item, 100, leaves five items with separator 105 in front.
    menu->RemoveItemWithId(104);
    menu->RemoveItemAtPosition(0);
    EXPECT_EQ(GetMenuItemCount(handle), 5);
    EXPECT_EQ(windowsItem(handle, 0).id, 105u);
}

TEST_F(OSMenu, StatesFollowByPositionAndById) {
    // Ids 1 to 4 sit at positions 0 to 3, so an item's position is its id less one.
    for (unsigned id = 1; id <= 4; ++id) menu->AppendItem(u"item", id, nullptr);
    HMENU handle = handleOf(menu);
    menu->EnableItemAtPosition(0, false);
    // Switched off and on again, to show that enabling undoes disabling and not merely that items
    // start enabled.
    menu->EnableItemWithId(2, false);
    menu->EnableItemWithId(2, true);
    EXPECT_EQ(windowsItem(handle, 0).state & (MFS_DISABLED | MFS_GRAYED), UINT(MFS_DISABLED | MFS_GRAYED));
    EXPECT_EQ(windowsItem(handle, 1).state & MFS_GRAYED, 0u);
    EXPECT_FALSE(menu->IsItemEnabledAtPosition(0));
    EXPECT_TRUE(menu->IsItemEnabledWithId(2));

    menu->CheckItemAtPosition(2, true);
    menu->CheckItemWithId(4, true);
    menu->CheckItemWithId(4, false);
    EXPECT_TRUE(windowsItem(handle, 2).state & MFS_CHECKED);
    EXPECT_TRUE(menu->IsItemCheckedWithId(3));
    EXPECT_FALSE(menu->IsItemCheckedAtPosition(3));

    // A radio bullet on one item leaves the others' marks alone.
    menu->SetRadioCheckAtPosition(0, true);
    // The bullet is part of the item's type, while the mark itself is part of its state.
    EXPECT_TRUE(windowsItem(handle, 0).type & MFT_RADIOCHECK);
    EXPECT_TRUE(menu->IsItemCheckedAtPosition(0));
    EXPECT_TRUE(menu->IsItemCheckedAtPosition(2));
    // Two items now carry a bullet at once: the menu does not enforce exclusive groups, so callers
    // must clear the previous choice themselves.
    menu->SetRadioCheckWithId(2, true);
    EXPECT_TRUE(menu->IsItemCheckedAtPosition(0));
    EXPECT_TRUE(menu->IsItemCheckedWithId(2));
    menu->SetRadioCheckAtPosition(0, false);
    EXPECT_FALSE(menu->IsItemCheckedAtPosition(0));
    EXPECT_TRUE(menu->IsItemCheckedWithId(2));
    EXPECT_TRUE(errors->reports.empty());
}

TEST_F(OSMenu, TheMenuKeepsItsSubmenusAliveUntilTheItemLetsGo) {
    CountedRef<OS_Menu> sub = zelui::utility::CreateOSMenu();
    sub->AppendItem(u"Inner", 7, nullptr);
    menu->AppendItem(u"More", 1, sub.get());
    menu->AppendSubmenuItem(u"Other", nullptr);
    EXPECT_EQ(windowsItem(handleOf(menu), 0).submenu, handleOf(sub));
    EXPECT_EQ(menu->GetSubmenuAtPosition(0), sub.get());
    EXPECT_EQ(menu->GetSubmenuForId(1), sub.get());
    EXPECT_EQ(menu->GetSubmenuAtPosition(1), nullptr);
    // One reference is the local variable, the other is held by the menu for its item.
    EXPECT_EQ(sub->refCount(), 2);

    // Setting the same submenu again keeps it; taking it off lets it go.
    menu->SetSubmenuForId(1, sub.get());
    EXPECT_EQ(sub->refCount(), 2);
    menu->SetSubmenuForId(1, nullptr);
    EXPECT_EQ(windowsItem(handleOf(menu), 0).submenu, nullptr);
    EXPECT_EQ(sub->refCount(), 1);
    menu->SetSubmenuAtPosition(1, sub.get());
    EXPECT_EQ(windowsItem(handleOf(menu), 1).submenu, handleOf(sub));
    EXPECT_EQ(menu->GetSubmenuAtPosition(1), sub.get());

    // Taken now, since the menu object cannot be asked once the reference is gone.
    HMENU subHandle = handleOf(sub);
    // The item's reference is now the only one, and it has to keep the Windows menu alive.
    sub.reset();
    EXPECT_TRUE(IsMenu(subHandle));
    menu->RemoveItemAtPosition(1);
    // The removed item released the last reference, and the menu went with it.
    EXPECT_FALSE(IsMenu(subHandle));

    CountedRef<OS_Menu> kept = zelui::utility::CreateOSMenu();
    menu->SetSubmenuAtPosition(0, kept.get());
    // Copied before the reset for the same reason: the check needs the raw handle after its owner
    // has gone.
    HMENU outer = handleOf(menu);
    menu.reset();
    EXPECT_FALSE(IsMenu(outer));
    // Destroying the outer menu detached the submenu, which its holder still uses.
    EXPECT_TRUE(IsMenu(handleOf(kept)));
    EXPECT_EQ(kept->refCount(), 1);
}

TEST_F(OSMenu, FailedOperationsReportTheMenuError) {
    menu->AppendItem(u"only", 1, nullptr);
    int failures = 0;
    // With a single item of id 1 at position 0, none of these positions or ids exists. Clearing a
    // submenu fails too, because the item is looked up first.
    const std::function<void()> operations[] = {
        [&] { menu->RemoveItemAtPosition(5); },          [&] { menu->RemoveItemWithId(99); },
        [&] { menu->EnableItemWithId(99, false); },      [&] { menu->IsItemCheckedAtPosition(3); },
        [&] { menu->SetItemTextWithId(42, u"x"); },      [&] { menu->GetItemIdAtPosition(8); },
        [&] { menu->SetSubmenuAtPosition(4, nullptr); },
    };
    for (const auto& operation : operations) {
        // Each operation has its own try block, so one failure does not keep the later ones from
        // running.
        try {
            operation();
        } catch (int) {
            ++failures;
        }
    }
    EXPECT_EQ(failures, static_cast<int>(std::size(operations)));
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(errors->reports.empty());
    for (const auto& report : errors->reports) {
        EXPECT_EQ(report.code, static_cast<int>(zelui::utility::UtilityError::InvalidMenuOperation));
    }
    // The failed calls must not have added or removed anything.
    EXPECT_EQ(menu->GetItemCount(), 1);
}

}  // namespace
