// The harness's side of the host's actions and menus.
#include "harness/Ui.h"
#include "lintel/Menus.h"
#include "trellis/ActionManager.h"
#include "trellis/inspect/Menus.h"

namespace harness {

// The outcome is kept before the messages run, so the answer tells whether the action was
// performed, and whatever it posted has been handled by the return.
bool Ui::InvokeAction(std::uint32_t action) {
    const bool performed = PerformEnabledAction(action, TSPoint{}, nullptr) != kFalse;
    RunMessages();
    return performed;
}

std::int16_t Ui::ActionState(std::uint32_t action) {
    return UpdateActionState(action, TSPoint{}, nullptr, nullptr);
}

std::wstring Ui::ActionText(std::uint32_t action) {
    TSString name;
    UpdateActionState(action, TSPoint{}, nullptr, &name);
    return name.GrabTString();
}

std::vector<Ui::MenuItem> Ui::MenuItems(const char* menuPath) {
    std::vector<MenuItem> items;
    const std::int32_t count = MenuEntryCount(menuPath);
    for (std::int32_t i = 0; i < count; ++i) {
        MenuEntryRecord entry;
        // An entry that cannot be read is left out, so the result may be shorter than the count.
        if (!MenuEntryAt(menuPath, i, &entry)) continue;
        MenuItem item;
        item.action = entry.action;
        if (entry.kind == kMenuSeparator) {
            item.kind = MenuItem::Separator;
        } else if (entry.kind == kMenuSubmenu) {
            item.kind = MenuItem::Submenu;
            item.text = entry.text.GrabTString();
        } else {
            TSString name;
            // One call gives both state and name, so they belong to the same moment. Separators
            // and submenus skip it and keep state 0.
            item.state = UpdateActionState(entry.action, TSPoint{}, nullptr, &name);
            item.text = name.GrabTString();
        }
        items.push_back(std::move(item));
    }
    return items;
}

void Ui::AnswerMenu(std::uint32_t action) { TrellisQueueMenuAnswer(action); }

// The answer is taken while the menu is being shown, inside this call, so AnswerMenu has to come
// first.
std::uint32_t Ui::OpenPanelMenu(std::uint32_t panelID) {
    const std::uint32_t performed = TrellisShowPanelMenu(panelID);
    RunMessages();
    return performed;
}

std::vector<std::string> Ui::TakeShownMenus() {
    std::vector<std::string> shown;
    // The paths are copied into strings before the host's list is cleared, so the result does not
    // depend on it.
    for (std::int32_t i = 0; i < TrellisShownMenuCount(); ++i) shown.emplace_back(TrellisShownMenuAt(i));
    TrellisClearShownMenus();
    return shown;
}

void Ui::HoldAlt(bool held) { TrellisSetAltKey(held ? kTrue : kFalse); }

}  // namespace harness
