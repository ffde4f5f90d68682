#pragma once

#include "canvas_automation/Action.h"

#include <string>

namespace zelui::automateui {

// Keys of the recording file: "Event-001", "Node-01", "MenuItemID1".
std::string EventKey(std::size_t number);
std::string PathElementKey(std::size_t number);
std::string MenuItemKey(std::size_t number);

// The header and the "EventList" of the actions, in order.
void WriteScript(const ActionList& actions, PropList& script);
// The action an event list describes, by the kind list it holds; null when it holds
// none or the action cannot read it.
ActionRef ReadAction(const PropList& event);
// The events from "Event-001" on until a number is missing; false, with `actions`
// holding those read so far, when the list lacks an "EventList" or an event cannot
// be read.
bool ReadScript(const PropList& script, ActionList& actions);

}  // namespace zelui::automateui
