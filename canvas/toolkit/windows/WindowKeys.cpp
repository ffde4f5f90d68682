/*
 * Sends a key message to the focus node, or to this window without one, once the recorder, the
 * manager's capture and its filter have seen it in that order. From the target it climbs parent by
 * parent until a node takes it.
 */
#include "canvas_nodes/UI_NodeManager.h"
#include "canvas_windows/ActionRecorder.h"
#include "canvas_windows/OS_Window.h"

namespace zelui::ui {

bool OS_Window::HandleKeyMessage(OS_Event& event) {
    KeyboardEvent key(event);
    UI_NodeManager* manager = UI_NodeManager::Get();
    // The focus node may lie in another window: the key still goes to it.
    CountedRef<UI_Node> target(manager && manager->FocusNode() ? manager->FocusNode() : this);
    if (ActionRecorder* recorder = GetActionRecorder()) recorder->RecordKeyEvent(target.get(), key);
    if (manager && manager->CaptureKeyEvent(key)) return true;
    if (manager && manager->FilterKeyEvent(target.get(), key)) return true;
    for (CountedRef<UI_Node> node = target; node; node = CountedRef<UI_Node>(node->GetParentNode())) {
        if (!node->IsDisabled() && node->OnKeyEvent(target.get(), key)) return true;
        // A character climbs on only if the node lets it pass, and disabled nodes are asked too;
        // other key kinds climb regardless.
        if (key.kind == kKeyCharacter && !node->PassesCharToParent()) break;
    }
    return false;
}

}  // namespace zelui::ui
