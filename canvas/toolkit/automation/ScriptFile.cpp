/*
 * Turns a list of actions into a property list and back. Writing numbers the events from 1 under
 * EventList; reading counts up through the same keys until one is missing, so both directions
 * depend on one key format. The kind list found inside an event decides which action object is
 * made, and that object then reads its own fields.
 */
#include "canvas_automation/ScriptFile.h"

#include "canvas_core/proplist/PropList.h"

#include <cstdio>

namespace zelui::automateui {

std::string EventKey(std::size_t number) {
    char text[32];
    // Three digits are the least width, not a limit: 7 gives Event-007 and 10000 gives
    // Event-10000.
    std::snprintf(text, sizeof text, "Event-%03u", static_cast<unsigned>(number));
    return text;
}

void WriteScript(const ActionList& actions, PropList& script) {
    PropList* header = script.GetOrAddPropList("ScriptHeader");
    header->SetValue("VersionInfo", 1.0f);
    header->SetValue("CreationTime", "Creation Time (not implimented)");
    header->SetValue("CreationOS", "Creation OS (not implimented)");
    header->SetValue("CreationOSVersion", "Creation OS Version (not implimented)");
    PropList* events = script.GetOrAddPropList("EventList");
    for (std::size_t i = 0; i < actions.size(); ++i) actions[i]->Write(*events->GetOrAddPropList(EventKey(i + 1)));
}

ActionRef ReadAction(const PropList& event) {
    ActionRef action;
    if (event.GetPropList("KeyboardAction"))
        action = new KeyboardAction;
    else if (event.GetPropList("MouseAction"))
        action = new MouseAction;
    else if (event.GetPropList("MenuItemAction"))
        action = new MenuItemAction;
    else if (event.GetPropList("ContextMenuItemAction"))
        action = new ContextMenuItemAction;
    if (action && !action->Read(event)) action.reset();
    return action;
}

bool ReadScript(const PropList& script, ActionList& actions) {
    const PropList* events = script.GetPropList("EventList");
    if (!events) return false;
    for (std::size_t number = 1;; ++number) {
        const PropList* event = events->GetPropList(EventKey(number));
        // The first gap in the numbers is the normal end, so an empty EventList succeeds with no
        // actions.
        if (!event) return true;
        ActionRef action = ReadAction(*event);
        // Actions read before the bad event stay in the caller's list.
        if (!action) return false;
        actions.push_back(action);
    }
}

}  // namespace zelui::automateui
