#pragma once

#include "canvas_core/RefCountedObject.h"
#include "canvas_nodes/CountedRef.h"

#include <string>

namespace zelui::utility {

// A pop-up menu the toolkit shows. Positions are zero-based item positions, ids
// command identifiers. Item texts are shown as given: an "&" is a literal ampersand,
// never a mnemonic. Every failing operation reports "Invalid menu operation.".
class OS_Menu : public zelcore::utility::RefCountedObject {
public:
    virtual int GetItemCount() = 0;
    virtual void AppendItem(const std::u16string& text, unsigned id, OS_Menu* submenu) = 0;
    virtual void AppendSubmenuItem(const std::u16string& text, OS_Menu* submenu) = 0;
    virtual void AppendSeparator(unsigned id) = 0;
    virtual void InsertItemAtPosition(int position, const std::u16string& text, OS_Menu* submenu) = 0;
    virtual void InsertItemBeforeId(unsigned beforeId, const std::u16string& text, unsigned id,
                                    OS_Menu* submenu) = 0;
    virtual void InsertSeparatorAtPosition(int position, unsigned id) = 0;
    virtual void InsertSeparatorBeforeId(unsigned beforeId, unsigned id) = 0;
    virtual void RemoveItemAtPosition(int position) = 0;
    virtual void RemoveItemWithId(unsigned id) = 0;
    virtual void EnableItemAtPosition(int position, bool enable) = 0;
    virtual void EnableItemWithId(unsigned id, bool enable) = 0;
    virtual bool IsItemEnabledAtPosition(int position) = 0;
    virtual bool IsItemEnabledWithId(unsigned id) = 0;
    virtual void CheckItemAtPosition(int position, bool check) = 0;
    virtual void CheckItemWithId(unsigned id, bool check) = 0;
    // A radio bullet on this one item; the other items keep their marks.
    virtual void SetRadioCheckAtPosition(int position, bool check) = 0;
    virtual void SetRadioCheckWithId(unsigned id, bool check) = 0;
    virtual bool IsItemCheckedAtPosition(int position) = 0;
    virtual bool IsItemCheckedWithId(unsigned id) = 0;
    virtual void SetItemTextAtPosition(int position, const std::u16string& text) = 0;
    virtual void SetItemTextWithId(unsigned id, const std::u16string& text) = 0;
    virtual std::u16string GetItemTextAtPosition(int position) = 0;
    virtual std::u16string GetItemTextWithId(unsigned id) = 0;
    // The menu keeps the submenu alive while the item holds it.
    virtual void SetSubmenuAtPosition(int position, OS_Menu* submenu) = 0;
    virtual void SetSubmenuForId(unsigned id, OS_Menu* submenu) = 0;
    virtual OS_Menu* GetSubmenuAtPosition(int position) = 0;
    virtual OS_Menu* GetSubmenuForId(unsigned id) = 0;
    virtual void SetItemIdAtPosition(int position, unsigned id) = 0;
    virtual unsigned GetItemIdAtPosition(int position) = 0;
};

// A new, empty Win32 pop-up menu.
zelui::ui::CountedRef<OS_Menu> CreateOSMenu();

}  // namespace zelui::utility
