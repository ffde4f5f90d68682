/*
 * Implements a reference-counted menu on top of a Windows popup menu. The public calls by position
 * or by id wrap their argument in an Item, a value paired with MF_BYPOSITION or MF_BYCOMMAND, and
 * most pass it to one private method that does the work. Windows holds the texts, ids and states,
 * while submenus_ maps each attached submenu handle to a counted reference on its object. Text is
 * escaped on the way in and unescaped on the way out. The two records of submenus must change
 * together, which setSubmenu, detachSubmenu and the destructor see to.
 */
#include "canvas_utility/OS_Menu_WIN.h"

#include "canvas_utility/MenuText.h"
#include "canvas_utility/UtilityError.h"

#include <vector>

namespace zelui::utility {

namespace {

// Turns a failed Windows call into the menu error. In the menu tests the report arrives as a
// thrown int, which skips the rest of the calling method.
void failUnless(bool succeeded) {
    if (!succeeded) reportUtilityError(UtilityError::InvalidMenuOperation, false);
}

// The pointer is borrowed: the string must outlive the Windows call and must not be changed while
// it is in use.
LPWSTR wide(std::u16string& text) { return reinterpret_cast<LPWSTR>(text.data()); }

// Windows rejects the structure without its size, and reads or fills only the fields named in the
// mask. The rest stay zero.
MENUITEMINFOW itemInfo(UINT mask) {
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = mask;
    return info;
}

// Null passes through, because it means "no submenu" to the callers. Only an OS_Menu of another
// class is an error.
OS_Menu_WIN* asWinMenu(OS_Menu* menu) {
    if (!menu) return nullptr;
    auto* cast = dynamic_cast<OS_Menu_WIN*>(menu);
    if (!cast) reportUtilityError(UtilityError::InvalidTypeConversion, true);
    return cast;
}

}  // namespace

zelui::ui::CountedRef<OS_Menu> CreateOSMenu() { return zelui::ui::CountedRef<OS_Menu>(new OS_Menu_WIN); }

OS_Menu_WIN::OS_Menu_WIN() : menu_(CreatePopupMenu()) { failUnless(menu_ != nullptr); }

// DestroyMenu also destroys attached submenus, so each one is taken off its item first. Clearing
// the map then drops the references, and a submenu that someone else still holds lives on.
OS_Menu_WIN::~OS_Menu_WIN() {
    // The submenus are destroyed by their own objects, not with this menu.
    for (int position = GetMenuItemCount(menu_) - 1; position >= 0; --position) {
        MENUITEMINFOW info = itemInfo(MIIM_SUBMENU);
        // Calls Windows directly instead of through setItemInfo, so a failure here raises no
        // report from within a destructor.
        if (GetMenuItemInfoW(menu_, position, TRUE, &info) && info.hSubMenu) {
            info.hSubMenu = nullptr;
            SetMenuItemInfoW(menu_, position, TRUE, &info);
        }
    }
    submenus_.clear();
    DestroyMenu(menu_);
}

// Windows answers -1 for an invalid menu, whereas an empty menu gives 0 and is no error.
int OS_Menu_WIN::GetItemCount() {
    const int count = GetMenuItemCount(menu_);
    failUnless(count >= 0);
    return count;
}

void OS_Menu_WIN::AppendItem(const std::u16string& text, unsigned id, OS_Menu* submenu) {
    // The count before insertion is the position the new item will get: with three items at 0 to 2
    // it lands at 3. The id can then be set by position.
    const int position = GetItemCount();
    InsertItemAtPosition(position, text, submenu);
    SetItemIdAtPosition(position, id);
}

void OS_Menu_WIN::AppendSubmenuItem(const std::u16string& text, OS_Menu* submenu) {
    InsertItemAtPosition(GetItemCount(), text, submenu);
}

void OS_Menu_WIN::AppendSeparator(unsigned id) { InsertSeparatorAtPosition(GetItemCount(), id); }

// The submenu is attached after the item exists, through the same path as a later change, so its
// reference is recorded too.
void OS_Menu_WIN::InsertItemAtPosition(int position, const std::u16string& text, OS_Menu* submenu) {
    insertItem({static_cast<UINT>(position), MF_BYPOSITION}, text, nullptr);
    if (submenu) SetSubmenuAtPosition(position, submenu);
}

void OS_Menu_WIN::InsertItemBeforeId(unsigned beforeId, const std::u16string& text, unsigned id,
                                     OS_Menu* submenu) {
    insertItem({beforeId, MF_BYCOMMAND}, text, &id);
    // Finds the new item again by its id, so the id must not already belong to another item in the
    // menu.
    if (submenu) SetSubmenuForId(id, submenu);
}

// A null id leaves the id field out of the mask. The escaped copy must stay alive until
// InsertMenuItemW returns, which copies the text into the menu.
void OS_Menu_WIN::insertItem(Item before, const std::u16string& text, const unsigned* id) {
    std::u16string escaped = EscapeMenuText(text);
    MENUITEMINFOW info = itemInfo(MIIM_STRING | (id ? MIIM_ID : 0));
    info.dwTypeData = wide(escaped);
    if (id) info.wID = *id;
    failUnless(InsertMenuItemW(menu_, before.item, before.by == MF_BYPOSITION, &info));
}

void OS_Menu_WIN::InsertSeparatorAtPosition(int position, unsigned id) {
    insertSeparator({static_cast<UINT>(position), MF_BYPOSITION}, id);
}

void OS_Menu_WIN::InsertSeparatorBeforeId(unsigned beforeId, unsigned id) {
    insertSeparator({beforeId, MF_BYCOMMAND}, id);
}

void OS_Menu_WIN::insertSeparator(Item before, unsigned id) {
    MENUITEMINFOW info = itemInfo(MIIM_ID | MIIM_FTYPE);
    info.fType = MFT_SEPARATOR;
    info.wID = id;
    failUnless(InsertMenuItemW(menu_, before.item, before.by == MF_BYPOSITION, &info));
}

void OS_Menu_WIN::RemoveItemAtPosition(int position) {
    removeItem({static_cast<UINT>(position), MF_BYPOSITION});
}
void OS_Menu_WIN::RemoveItemWithId(unsigned id) { removeItem({id, MF_BYCOMMAND}); }

// The submenu goes first: its handle can only be looked up while the item exists, and RemoveMenu
// itself does not destroy it.
void OS_Menu_WIN::removeItem(Item item) {
    detachSubmenu(item);
    failUnless(RemoveMenu(menu_, item.item, item.by));
}

void OS_Menu_WIN::EnableItemAtPosition(int position, bool enable) {
    enableItem({static_cast<UINT>(position), MF_BYPOSITION}, enable);
}
void OS_Menu_WIN::EnableItemWithId(unsigned id, bool enable) { enableItem({id, MF_BYCOMMAND}, enable); }

void OS_Menu_WIN::enableItem(Item item, bool enable) {
    const UINT state = enable ? MF_ENABLED : (MF_DISABLED | MF_GRAYED);
    // EnableMenuItem returns the previous state, so 0 is a valid answer and only -1 means that the
    // item is missing.
    failUnless(EnableMenuItem(menu_, item.item, item.by | state) != static_cast<BOOL>(-1));
}

bool OS_Menu_WIN::IsItemEnabledAtPosition(int position) {
    return isItemEnabled({static_cast<UINT>(position), MF_BYPOSITION});
}
bool OS_Menu_WIN::IsItemEnabledWithId(unsigned id) { return isItemEnabled({id, MF_BYCOMMAND}); }
bool OS_Menu_WIN::isItemEnabled(Item item) { return (itemState(item) & (MF_DISABLED | MF_GRAYED)) == 0; }

// For an item with a submenu the low byte holds the flags and the next byte the number of submenu
// items. With three enabled items inside, 0x0310 is returned, and masking with MF_DISABLED |
// MF_GRAYED still gives 0. Callers must test single flags, not compare the whole value.
UINT OS_Menu_WIN::itemState(Item item) {
    const UINT state = GetMenuState(menu_, item.item, item.by);
    failUnless(state != static_cast<UINT>(-1));
    return state;
}

void OS_Menu_WIN::CheckItemAtPosition(int position, bool check) {
    checkItem({static_cast<UINT>(position), MF_BYPOSITION}, check);
}
void OS_Menu_WIN::CheckItemWithId(unsigned id, bool check) { checkItem({id, MF_BYCOMMAND}, check); }

void OS_Menu_WIN::checkItem(Item item, bool check) {
    // The return value is again the earlier state, with -1 for a missing item.
    failUnless(CheckMenuItem(menu_, item.item, item.by | (check ? MF_CHECKED : MF_UNCHECKED)) !=
               static_cast<DWORD>(-1));
}

void OS_Menu_WIN::SetRadioCheckAtPosition(int position, bool check) {
    setRadioCheck({static_cast<UINT>(position), MF_BYPOSITION}, check);
}
void OS_Menu_WIN::SetRadioCheckWithId(unsigned id, bool check) { setRadioCheck({id, MF_BYCOMMAND}, check); }

// CheckMenuRadioItem marks one item and clears the others in the given range. The range is this
// item alone, so its neighbours keep their marks. It cannot clear a mark, so unchecking goes
// through checkItem.
void OS_Menu_WIN::setRadioCheck(Item item, bool check) {
    if (!check) return checkItem(item, false);
    failUnless(CheckMenuRadioItem(menu_, item.item, item.item, item.item, item.by));
}

bool OS_Menu_WIN::IsItemCheckedAtPosition(int position) {
    return isItemChecked({static_cast<UINT>(position), MF_BYPOSITION});
}
bool OS_Menu_WIN::IsItemCheckedWithId(unsigned id) { return isItemChecked({id, MF_BYCOMMAND}); }
bool OS_Menu_WIN::isItemChecked(Item item) { return (itemState(item) & MF_CHECKED) != 0; }

void OS_Menu_WIN::SetItemTextAtPosition(int position, const std::u16string& text) {
    setItemText({static_cast<UINT>(position), MF_BYPOSITION}, text);
}
void OS_Menu_WIN::SetItemTextWithId(unsigned id, const std::u16string& text) {
    setItemText({id, MF_BYCOMMAND}, text);
}

void OS_Menu_WIN::setItemText(Item item, const std::u16string& text) {
    std::u16string escaped = EscapeMenuText(text);
    MENUITEMINFOW info = itemInfo(MIIM_STRING);
    info.dwTypeData = wide(escaped);
    setItemInfo(item, info);
}

std::u16string OS_Menu_WIN::GetItemTextAtPosition(int position) {
    return getItemText({static_cast<UINT>(position), MF_BYPOSITION});
}
std::u16string OS_Menu_WIN::GetItemTextWithId(unsigned id) { return getItemText({id, MF_BYCOMMAND}); }

// The first call, without a buffer, only measures. "Save && Close" gives 13, so 14 characters are
// allocated for the terminator, the string is cut back to 13, and unescaping returns the 12 of
// "Save & Close".
std::u16string OS_Menu_WIN::getItemText(Item item) {
    const int length = GetMenuStringW(menu_, item.item, nullptr, 0, item.by);
    failUnless(length >= 0);
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    const int read = GetMenuStringW(menu_, item.item, wide(text), length + 1, item.by);
    failUnless(read >= 0);
    text.resize(static_cast<std::size_t>(read));
    return UnescapeMenuText(text);
}

void OS_Menu_WIN::SetSubmenuAtPosition(int position, OS_Menu* submenu) {
    setSubmenu({static_cast<UINT>(position), MF_BYPOSITION}, submenu);
}
void OS_Menu_WIN::SetSubmenuForId(unsigned id, OS_Menu* submenu) { setSubmenu({id, MF_BYCOMMAND}, submenu); }

// The cast comes first, so a menu of the wrong class is reported before the item is touched. A
// null submenu just takes off the present one.
void OS_Menu_WIN::setSubmenu(Item item, OS_Menu* submenu) {
    OS_Menu_WIN* attached = asWinMenu(submenu);
    // Held before the old one goes: the same menu may be set again.
    zelui::ui::CountedRef<OS_Menu_WIN> held(attached);
    detachSubmenu(item);
    MENUITEMINFOW info = itemInfo(MIIM_SUBMENU);
    info.hSubMenu = attached ? attached->menu_ : nullptr;
    setItemInfo(item, info);
    // Must follow detachSubmenu, which would otherwise erase this entry again when the same menu
    // is set twice.
    if (attached) submenus_[attached->menu_] = held;
}

OS_Menu* OS_Menu_WIN::GetSubmenuAtPosition(int position) { return findSubmenu(GetSubMenu(menu_, position)); }

OS_Menu* OS_Menu_WIN::GetSubmenuForId(unsigned id) { return findSubmenu(submenuHandle({id, MF_BYCOMMAND})); }

// The returned pointer is borrowed from the map and adds no reference, so it may dangle once the
// item lets go of the submenu. An unknown handle gives nullptr.
OS_Menu* OS_Menu_WIN::findSubmenu(HMENU handle) const {
    const auto found = submenus_.find(handle);
    return found == submenus_.end() ? nullptr : found->second.get();
}

// Also serves as the existence check for removeItem and setSubmenu, since getItemInfo reports a
// missing item.
HMENU OS_Menu_WIN::submenuHandle(Item item) {
    MENUITEMINFOW info = itemInfo(MIIM_SUBMENU);
    getItemInfo(item, info);
    return info.hSubMenu;
}

// The item is cleared before the map entry, because erasing may drop the last reference and
// destroy the menu while the item still points to it.
void OS_Menu_WIN::detachSubmenu(Item item) {
    HMENU handle = submenuHandle(item);
    if (!handle) return;
    MENUITEMINFOW info = itemInfo(MIIM_SUBMENU);
    info.hSubMenu = nullptr;
    setItemInfo(item, info);
    submenus_.erase(handle);
}

void OS_Menu_WIN::SetItemIdAtPosition(int position, unsigned id) {
    MENUITEMINFOW info = itemInfo(MIIM_ID);
    info.wID = id;
    setItemInfo({static_cast<UINT>(position), MF_BYPOSITION}, info);
}

unsigned OS_Menu_WIN::GetItemIdAtPosition(int position) {
    MENUITEMINFOW info = itemInfo(MIIM_ID);
    getItemInfo({static_cast<UINT>(position), MF_BYPOSITION}, info);
    return info.wID;
}

void OS_Menu_WIN::getItemInfo(Item item, MENUITEMINFOW& info) {
    failUnless(GetMenuItemInfoW(menu_, item.item, item.by == MF_BYPOSITION, &info));
}

// MF_BYPOSITION becomes the TRUE that these calls expect as their by-position argument; an id
// gives FALSE.
void OS_Menu_WIN::setItemInfo(Item item, const MENUITEMINFOW& info) {
    failUnless(SetMenuItemInfoW(menu_, item.item, item.by == MF_BYPOSITION, &info));
}

}  // namespace zelui::utility
