#pragma once

#include "canvas_automation/Action.h"
#include "canvas_nodes/InputEvents.h"
#include "canvas_nodes/Timestamp.h"

#include <string>

namespace zelui::utility {
class OS_Menu;
}

namespace zelui::automateui {

// Turns the key events, mouse events and menu commands the window procedure
// dispatches into actions while recording, and writes them as a script file when
// the recording stops.
class ActionRecorder {
public:
    // Made on first use.
    static ActionRecorder& GetInstance();
    // Stops a running recording unwritten and deletes the recorder.
    static void DeleteInstance();

    ActionRecorder(const ActionRecorder&) = delete;
    ActionRecorder& operator=(const ActionRecorder&) = delete;
    ~ActionRecorder();

    // A running recording is written first. A file already at the path stays until
    // the new recording is written over it.
    void StartRecording(const std::u16string& path);
    // Answers whether the file now holds the recording (false when discarded or
    // nothing was recording).
    bool StopRecording(bool discard);
    bool IsRecording() const { return recording_; }
    const ActionList& Actions() const { return actions_; }

    void RecordKeyEvent(const zelui::ui::KeyboardEvent& event, zelui::ui::UI_Node* target);
    void RecordMouseEvent(const zelui::ui::MouseEvent& event, zelui::ui::UI_Node* window);
    void RecordMenuCommand(zelui::ui::UI_Node* window, unsigned commandId);
    void RecordContextMenuCommand(zelui::ui::UI_Node* node, zelui::utility::OS_Menu* menu, unsigned commandId);

private:
    ActionRecorder() = default;
    double now() const;
    void appendMenuAction(MenuAction* action, zelui::ui::UI_Node* node, unsigned commandId);

    zelui::ui::Timestamp start_;
    ActionList actions_;
    std::u16string path_;
    bool recording_ = false;
};

}  // namespace zelui::automateui
