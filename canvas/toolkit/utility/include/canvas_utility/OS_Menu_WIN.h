/*
 * Declares the menu over a Win32 handle. A caller names an item by position or by command id; the
 * private helpers take an Item that can hold either, so one helper can serve both public forms of
 * an operation. Windows knows submenus only as handles, so the class also keeps a map from each
 * submenu handle to the object behind it, which the submenu getters need to give back an OS_Menu.
 */
#pragma once

#include "canvas_utility/OS_Menu.h"

#include <windows.h>

#include <map>

namespace zelui::utility {

// The menu over a Win32 pop-up menu handle.
class OS_Menu_WIN : public OS_Menu {
public:
    // Reports the menu error when Windows makes no menu.
    OS_Menu_WIN();
    ~OS_Menu_WIN() override;

    // This is the handle itself, not a copy of the menu, so Win32 calls made on it change this
    // menu.
    HMENU GetHMENU() const { return menu_; }

    int GetItemCount() override;
    void AppendItem(const std::u16string& text, unsigned id, OS_Menu* submenu) override;
    void AppendSubmenuItem(const std::u16string& text, OS_Menu* submenu) override;
    void AppendSeparator(unsigned id) override;
    void InsertItemAtPosition(int position, const std::u16string& text, OS_Menu* submenu) override;
    void InsertItemBeforeId(unsigned beforeId, const std::u16string& text, unsigned id,
                            OS_Menu* submenu) override;
    void InsertSeparatorAtPosition(int position, unsigned id) override;
    void InsertSeparatorBeforeId(unsigned beforeId, unsigned id) override;
    void RemoveItemAtPosition(int position) override;
    void RemoveItemWithId(unsigned id) override;
    void EnableItemAtPosition(int position, bool enable) override;
    void EnableItemWithId(unsigned id, bool enable) override;
    bool IsItemEnabledAtPosition(int position) override;
    bool IsItemEnabledWithId(unsigned id) override;
    void CheckItemAtPosition(int position, bool check) override;
    void CheckItemWithId(unsigned id, bool check) override;
    void SetRadioCheckAtPosition(int position, bool check) override;
    void SetRadioCheckWithId(unsigned id, bool check) override;
    bool IsItemCheckedAtPosition(int position) override;
    bool IsItemCheckedWithId(unsigned id) override;
    void SetItemTextAtPosition(int position, const std::u16string& text) override;
    void SetItemTextWithId(unsigned id, const std::u16string& text) override;
    std::u16string GetItemTextAtPosition(int position) override;
    std::u16string GetItemTextWithId(unsigned id) override;
    void SetSubmenuAtPosition(int position, OS_Menu* submenu) override;
    void SetSubmenuForId(unsigned id, OS_Menu* submenu) override;
    OS_Menu* GetSubmenuAtPosition(int position) override;
    OS_Menu* GetSubmenuForId(unsigned id) override;
    void SetItemIdAtPosition(int position, unsigned id) override;
    unsigned GetItemIdAtPosition(int position) override;

private:
    // Either way of naming an item: MF_BYPOSITION with a position, MF_BYCOMMAND with an id.
    struct Item {
        // The meaning of this number depends on the other field: 2 with MF_BYPOSITION is the third
        // item, 2 with MF_BYCOMMAND the item whose id is 2.
        UINT item;
        UINT by;
    };

    // The id comes by pointer so that null can stand for no id: InsertItemAtPosition is given
    // none, while 0 would be a real value.
    void insertItem(Item before, const std::u16string& text, const unsigned* id);
    void insertSeparator(Item before, unsigned id);
    void removeItem(Item item);
    void enableItem(Item item, bool enable);
    bool isItemEnabled(Item item);
    void checkItem(Item item, bool check);
    void setRadioCheck(Item item, bool check);
    bool isItemChecked(Item item);
    UINT itemState(Item item);
    void setItemText(Item item, const std::u16string& text);
    std::u16string getItemText(Item item);
    void setSubmenu(Item item, OS_Menu* submenu);
    OS_Menu* findSubmenu(HMENU handle) const;
    HMENU submenuHandle(Item item);
    void detachSubmenu(Item item);
    // Windows fills only the fields that fMask names, so the mask has to be chosen before the
    // call.
    void getItemInfo(Item item, MENUITEMINFOW& info);
    void setItemInfo(Item item, const MENUITEMINFOW& info);

    HMENU menu_ = nullptr;
    // The counted reference keeps a submenu alive while it is listed. A handle has one entry at
    // most, so two items showing the same submenu share one reference.
    std::map<HMENU, zelui::ui::CountedRef<OS_Menu_WIN>> submenus_;
};

}  // namespace zelui::utility
