/*
 * Turns live key, mouse and menu events into a list of actions and writes them as a script when
 * recording stops. StartRecording installs a hook that passes events to the single recorder, and a
 * recorded action carries the seconds since the start and the path of its target node. Key and
 * mouse events are compared with the end of the list, so that a down and an up close together
 * shrink to one press or click. Events are ignored while no recording runs, so the hook can stay
 * installed.
 */
#include "canvas_automation/ActionRecorder.h"

#include "canvas_automation/AutomationOptions.h"
#include "canvas_automation/MenuSearch.h"
#include "canvas_automation/ScriptFile.h"
#include "canvas_core/proplist/PropMapDocument.h"
#include "canvas_nodes/UI_Node.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "canvas_windows/ActionRecorder.h"
#include "canvas_windows/OS_Window.h"

#include <windows.h>

#include <cmath>
#include <memory>

namespace zelui::automateui {

using zelui::ui::UI_Node;

namespace {

// Limit for joining two events; the comparisons are strict, so a gap of exactly this length does
// not join.
constexpr double kMergeSeconds = 0.5;

std::unique_ptr<ActionRecorder>& instance() {
    static std::unique_ptr<ActionRecorder> recorder;
    return recorder;
}

// The window procedure's roads reach the recorder through this hook.
class RecorderHook : public zelui::ui::ActionRecorder {
public:
    void RecordMouseEvent(UI_Node* window, const zelui::ui::MouseEvent& event) override {
        automateui::ActionRecorder::GetInstance().RecordMouseEvent(event, window);
    }
    void RecordKeyEvent(UI_Node* target, const zelui::ui::KeyboardEvent& event) override {
        automateui::ActionRecorder::GetInstance().RecordKeyEvent(event, target);
    }
    // The names shift here: this goes to the recorder's RecordMenuCommand, while the hook's own
    // RecordMenuCommand, which brings a menu along, goes to RecordContextMenuCommand.
    void RecordCommand(UI_Node* window, unsigned commandId) override {
        automateui::ActionRecorder::GetInstance().RecordMenuCommand(window, commandId);
    }
    void RecordMenuCommand(UI_Node* node, zelui::utility::OS_Menu* menu, unsigned commandId) override {
        automateui::ActionRecorder::GetInstance().RecordContextMenuCommand(node, menu, commandId);
    }
};

void installHook() {
    // The cast also fails on a null hook, so this installs when there is none or one of another
    // kind.
    if (!dynamic_cast<RecorderHook*>(zelui::ui::GetActionRecorder()))
        zelui::ui::InstallActionRecorder(std::make_unique<RecorderHook>());
}

float distance(const zelcore::geom::PointT<float>& a, const zelcore::geom::PointT<float>& b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// fromEnd counts from 1 for the newest action. The result is null when the list is shorter or that
// action is not a mouse action, so a key press between two clicks keeps them apart.
MouseAction* lastMouseAction(const ActionList& actions, std::size_t fromEnd) {
    if (actions.size() < fromEnd) return nullptr;
    return dynamic_cast<MouseAction*>(actions[actions.size() - fromEnd].get());
}

bool mouseCaptureActive() {
    auto* manager = zelui::ui::UI_NodeManager::Get();
    return (manager && manager->GetActiveCaptureFor(nullptr)) || GetCapture() != nullptr;
}

}  // namespace

ActionRecorder& ActionRecorder::GetInstance() {
    if (!instance()) instance().reset(new ActionRecorder);
    return *instance();
}

void ActionRecorder::DeleteInstance() { instance().reset(); }

ActionRecorder::~ActionRecorder() { StopRecording(true); }

double ActionRecorder::now() const {
    return static_cast<double>(zelui::ui::SecondsBetween(zelui::ui::CaptureTimestamp(), start_));
}

void ActionRecorder::StartRecording(const std::u16string& path) {
    // Must come before path_ changes: the running recording is written to its own path first.
    if (recording_) StopRecording(false);
    installHook();
    start_ = zelui::ui::CaptureTimestamp();
    recording_ = true;
    path_ = path;
}

// True only when a script was written; the actions are dropped either way.
bool ActionRecorder::StopRecording(bool discard) {
    bool written = false;
    if (recording_ && !discard) {
        zelcore::proplist::PropList script;
        WriteScript(actions_, script);
        written = zelcore::proplist::write_prop_map_document_utf16(std::wstring(path_.begin(), path_.end()), script);
    }
    actions_.clear();
    recording_ = false;
    return written;
}

void ActionRecorder::RecordKeyEvent(const zelui::ui::KeyboardEvent& event, UI_Node* target) {
    if (!recording_ || !target || (event.kind != zelui::ui::kKeyDown && event.kind != zelui::ui::kKeyUp)) return;
    std::int16_t virtualKey = event.virtualKey;
    // A key an input method consumed arrives as VK_PROCESSKEY; its scan code still
    // names the real key.
    if (virtualKey == VK_PROCESSKEY) {
        // Bits 16 to 23 of lParam hold the scan code: 0x001E0001 gives 0x1E.
        const UINT scanCode = (static_cast<UINT>(event.osEvent.lParam) >> 16) & 0xFF;
        virtualKey = static_cast<std::int16_t>(MapVirtualKeyW(scanCode, MAPVK_VSC_TO_VK_EX));
    }
    ActionRef recorded(new KeyboardAction);
    auto* action = static_cast<KeyboardAction*>(recorded.get());
    action->timestamp = now();
    action->path = PathOf(target);
    action->type = event.kind == zelui::ui::kKeyDown ? kKeyActionDown : kKeyActionUp;
    action->virtualKey = virtualKey;
    // A down at 1.0 and an up of the same key and path at 1.3 become one press timed 1.3; an up at
    // 1.5 stays separate.
    if (action->type == kKeyActionUp && !actions_.empty()) {
        auto* last = dynamic_cast<KeyboardAction*>(actions_.back().get());
        if (last && last->type == kKeyActionDown && last->virtualKey == virtualKey &&
            last->timestamp + kMergeSeconds > action->timestamp && last->path == action->path) {
            last->type = kKeyActionPress;
            last->timestamp = action->timestamp;
            return;
        }
    }
    actions_.push_back(recorded);
}

void ActionRecorder::RecordMouseEvent(const zelui::ui::MouseEvent& event, UI_Node* window) {
    if (!recording_ || !window) return;
    if (event.kind == zelui::ui::kMouseMove && !AutomationOptions::recordAllMoves && !mouseCaptureActive()) return;
    ActionRef recorded(new MouseAction);
    auto* action = static_cast<MouseAction*>(recorded.get());
    action->timestamp = now();
    action->type = event.kind >= 1 && event.kind <= 4 ? event.kind : 0;
    action->button = event.button == 1 || event.button == 2 || event.button == 4 ? event.button : 0;
    action->location = event.position;
    action->wheelSteps = event.wheelSteps;
    action->path = PathOf(window);
    auto point = event.position;
    const zelui::ui::ChildHit hit = window->FindChildAt(true, false, point);
    if (hit.found) {
        // Follows the hits down to the innermost child, so the action names that node rather than
        // the window.
        const zelui::ui::ChildHit* deepest = &hit;
        while (deepest->deeper && deepest->deeper->found) deepest = deepest->deeper.get();
        action->path = PathOf(deepest->child.get());
        action->location = point;
    }

    MouseAction* last = lastMouseAction(actions_, 1);
    // An up within 3 units of its down, with the same button and path, turns the stored down into
    // a click and is not added itself.
    if (action->type == kMouseActionUp && last && last->type == kMouseActionDown && last->button == action->button &&
        last->timestamp + kMergeSeconds > action->timestamp && distance(last->location, action->location) <= 3 &&
        last->path == action->path) {
        last->type = kMouseActionClick;
        last->clickCount = 1;
        last->location = action->location;
        last->timestamp = action->timestamp;
        // The new click may in turn join the one before: clicks at 1.8 and 2.2, at most 1 unit
        // apart, become one action with clickCount 2 that keeps the time 1.8. pop_back drops the
        // newer one, so last must not be used after it.
        MouseAction* earlier = lastMouseAction(actions_, 2);
        if (earlier && earlier->type == kMouseActionClick && earlier->button == last->button &&
            earlier->timestamp + kMergeSeconds > last->timestamp && distance(earlier->location, last->location) <= 1 &&
            earlier->path == last->path) {
            ++earlier->clickCount;
            actions_.pop_back();
        }
        return;
    }
    // A move of up to 1 unit after a down is dropped; stored, it would stand between the down and
    // its up and keep them from joining.
    if (action->type == kMouseActionMove && last && last->type == kMouseActionDown &&
        distance(last->location, action->location) <= 1 && last->path == action->path)
        return;
    actions_.push_back(recorded);
}

void ActionRecorder::appendMenuAction(MenuAction* action, UI_Node* node, unsigned commandId) {
    // Takes ownership of the new action, so callers need not release it.
    ActionRef recorded(action);
    action->timestamp = now();
    action->path = PathOf(node);
    action->commandId = commandId;
    actions_.push_back(recorded);
}

void ActionRecorder::RecordMenuCommand(UI_Node* window, unsigned commandId) {
    auto* windowNode = dynamic_cast<zelui::ui::OS_Window*>(window);
    MenuItemPath path;
    // The item path is looked up before an action is allocated; a command not found in the
    // window's menu is not recorded.
    if (!recording_ || !windowNode || !FindMenuItemPath(windowNode->GetMenu(), commandId, path)) return;
    auto* action = new MenuItemAction;
    action->itemPath = std::move(path);
    appendMenuAction(action, window, commandId);
}

void ActionRecorder::RecordContextMenuCommand(UI_Node* node, zelui::utility::OS_Menu* menu, unsigned commandId) {
    MenuItemPath path;
    // The menu comes with the call instead of from the window, so node need not be an OS_Window.
    if (!recording_ || !menu || !FindMenuItemPath(menu, commandId, path)) return;
    auto* action = new ContextMenuItemAction;
    action->itemPath = std::move(path);
    appendMenuAction(action, node, commandId);
}

}  // namespace zelui::automateui
