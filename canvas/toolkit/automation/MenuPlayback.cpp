/*
 * Chooses menu items by playing the keys a user would press. A menu action first releases held
 * buttons, then finds its menu, and WalkMenu turns the item's texts into a script of Right, Down
 * and Enter steps. PlayKeyScript turns that script into key actions aimed at the focused node and
 * loads them into the global ActionPlayer. A result of true therefore means that the keys are
 * queued, not that the item has been chosen.
 */
#include "canvas_automation/ActionPlayer.h"
#include "canvas_automation/MenuSearch.h"
#include "canvas_automation/SyntheticInput.h"
#include "canvas_controls/UI_Popup.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "canvas_windows/WindowMenus.h"

namespace zelui::automateui {

using zelui::ui::UI_Node;

namespace {

// Right on a bar item whose menu starts with a submenu opens that submenu instead
// of moving on, so one Right more is needed for every such first item below.
void addRightsPastFirstSubmenus(HMENU submenu, KeyScript& script) {
    for (HMENU below = GetSubMenu(submenu, 0); below; below = GetSubMenu(below, 0))
        script.push_back(kKeyScriptRight);
}

void appendKey(ActionList& actions, const NodePath& path, std::int16_t virtualKey, KeyboardActionType type) {
    ActionRef recorded(new KeyboardAction);
    auto* action = static_cast<KeyboardAction*>(recorded.get());
    action->path = path;
    action->type = type;
    action->virtualKey = virtualKey;
    actions.push_back(recorded);
}

void appendPress(ActionList& actions, const NodePath& path, std::int16_t virtualKey) {
    appendKey(actions, path, virtualKey, kKeyActionDown);
    appendKey(actions, path, virtualKey, kKeyActionUp);
}

bool playPopupItem(zelui::ui::UI_Popup* popup, const std::deque<std::u16string>& itemPath) {
    if (itemPath.size() != 1) return false;
    KeyScript script;
    for (const std::u16string& item : popup->GetItems()) {
        // Blank items get no Down. For Red, blank, Green, Blue the script for Blue is three Downs
        // and Enter.
        if (item.empty()) continue;
        script.push_back(kKeyScriptDown);
        if (item == itemPath.front()) {
            script.push_back(kKeyScriptEnter);
            return PlayKeyScript(script);
        }
    }
    return false;
}

}  // namespace

// Appends to script the keys that lead from the menu's first item to the one itemPath names; on
// false the script must not be played.
bool WalkMenu(HMENU menu, const std::deque<std::u16string>& itemPath, KeyScript& script, bool topLevel) {
    if (itemPath.empty() || !menu) return false;
    for (int position = 0, count = GetMenuItemCount(menu); position < count; ++position) {
        const std::u16string text = MenuItemText(menu, position);
        if (text.empty()) continue;
        HMENU submenu = GetSubMenu(menu, position);
        if (text == itemPath.front()) {
            if (itemPath.size() == 1) {
                if (!submenu) {
                    script.push_back(kKeyScriptEnter);
                    return true;
                }
                continue;
            }
            if (!submenu) continue;
            // On the bar the item's menu is already open, so only deeper levels need a Right to
            // open the submenu and reach its first item.
            if (!topLevel) script.push_back(kKeyScriptRight);
            if (WalkMenu(submenu, {itemPath.begin() + 1, itemPath.end()}, script, false)) return true;
            continue;
        }
        script.push_back(topLevel ? kKeyScriptRight : kKeyScriptDown);
        if (topLevel && submenu) addRightsPastFirstSubmenus(submenu, script);
    }
    return false;
}

bool PlayKeyScript(const KeyScript& commands) {
    auto* manager = zelui::ui::UI_NodeManager::Get();
    UI_Node* focus = manager ? manager->FocusNode() : nullptr;
    const NodePath path = focus ? PathOf(focus) : NodePath{};
    ActionList actions;
    bool known = true;
    for (int command : commands) {
        if (command == kKeyScriptSystemMenu) {
            // Alt stays down around the whole Space press, which makes it Alt+Space, the key for
            // the system menu.
            appendKey(actions, path, VK_MENU, kKeyActionDown);
            appendPress(actions, path, VK_SPACE);
            appendKey(actions, path, VK_MENU, kKeyActionUp);
        } else if (command == kKeyScriptRight) {
            // The minus sign asks for the extended key: the arrow itself, not the number pad's.
            appendPress(actions, path, -VK_RIGHT);
        } else if (command == kKeyScriptDown) {
            appendPress(actions, path, -VK_DOWN);
        } else if (command == kKeyScriptEnter) {
            appendPress(actions, path, VK_RETURN);
        } else {
            known = false;
            break;
        }
    }
    ActionPlayer* player = ActionPlayer::GetGlobal(true);
    player->Load(actions);
    // An action that is itself being played gets here with the player running, and Load has then
    // put these keys ahead of the queue.
    if (!ActionPlayer::IsPlaying()) player->Start();
    return known;
}

bool MenuItemAction::PlayOnNode(UI_Node* node) {
    // Releases the left button and Alt, which earlier actions may have left down, before Alt is
    // pressed anew.
    SendMouseButton(1, true);
    SendKey(VK_MENU, true);
    auto* window = dynamic_cast<zelui::ui::OS_Window*>(node);
    HMENU bar = window ? ::GetMenu(window->GetWindowHandle()) : nullptr;
    if (!bar) return false;
    // Right moves from the system menu to the bar's first item, where WalkMenu starts counting.
    KeyScript script{kKeyScriptSystemMenu, kKeyScriptRight};
    return WalkMenu(bar, itemPath, script, true) && PlayKeyScript(script);
}

bool ContextMenuItemAction::PlayOnNode(UI_Node* node) {
    for (std::int32_t button : {1, 2, 4}) SendMouseButton(button, true);
    if (!node) return false;
    if (auto* popup = dynamic_cast<zelui::ui::UI_Popup*>(node)) return playPopupItem(popup, itemPath);
    HMENU tracked = zelui::ui::GetTrackedMenu();
    if (!zelui::ui::OS_Window::WindowNodeOf(node) || !tracked) return false;
    // A tracked menu opens with no item highlighted, so one Down reaches the first before the walk
    // counts on.
    KeyScript script{kKeyScriptDown};
    return WalkMenu(tracked, itemPath, script, false) && PlayKeyScript(script);
}

}  // namespace zelui::automateui
