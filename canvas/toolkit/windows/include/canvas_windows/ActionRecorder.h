#pragma once

#include "canvas_nodes/InputEvents.h"

#include <memory>

namespace zelui::utility {
class OS_Menu;
}

namespace zelui::ui {

class UI_Node;

// Receives every mouse event, key event and menu command the window procedure
// dispatches, so that user input can be recorded. None is installed by default;
// the roads then record nothing.
class ActionRecorder {
public:
    virtual ~ActionRecorder() = default;
    virtual void RecordMouseEvent(UI_Node* window, const MouseEvent& event) = 0;
    virtual void RecordKeyEvent(UI_Node* target, const KeyboardEvent& event) = 0;
    // A command of the window's own menu (WM_COMMAND).
    virtual void RecordCommand(UI_Node* window, unsigned commandId) = 0;
    // A command chosen from a context or drop-down menu.
    virtual void RecordMenuCommand(UI_Node* node, zelui::utility::OS_Menu* menu, unsigned commandId) = 0;
};

// The installed recorder, or null.
ActionRecorder* GetActionRecorder();
// Replaces (and deletes) the installed recorder; null uninstalls.
void InstallActionRecorder(std::unique_ptr<ActionRecorder> recorder);

}  // namespace zelui::ui
