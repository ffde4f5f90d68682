/*
 * Starts, stops and delivers the timers of a node. A record sits in the node's own list and is
 * known to a timer manager, and stopping takes it out of both. Delivery first checks the record
 * and its node against the window, then offers the tick to an active input capture, to the
 * tooltips and last to the node.
 */
#include "canvas_nodes/InputCapture.h"
#include "canvas_nodes/UI_Node.h"
#include "canvas_nodes/UI_NodeManager.h"
#include "canvas_nodes/UI_NodeTimerManager.h"
#include "canvas_nodes/UI_ToolTipManager.h"

namespace zelui::ui {

void UI_Node::StartTimer(float seconds, std::intptr_t argument) {
    UI_NodeTimerManager* manager = GetTimerManager(true);
    if (!manager) return;
    // Stopping first means that a second start with the same argument replaces the known timer
    // instead of running beside it.
    StopTimer(argument);
    timers_.push_back(manager->MakeTimer(this, argument, seconds));
}

void UI_Node::StopTimer(std::intptr_t argument) {
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
        UI_NodeTimerManager* manager = (*it)->GetManager();
        if ((*it)->GetArgument() != argument || !manager || !manager->Knows(it->get())) continue;
        // This copy keeps the record alive after the erase, so Forget still gets a valid pointer.
        CountedRef<UI_NodeTimerData> record = *it;
        timers_.erase(it);
        manager->Forget(record.get());
        return;
    }
}

void UI_Node::StopAllTimers() {
    std::list<CountedRef<UI_NodeTimerData>> stopped;
    // Emptying timers_ first keeps this walk apart from any change to the node's list.
    stopped.swap(timers_);
    for (const CountedRef<UI_NodeTimerData>& record : stopped)
        if (UI_NodeTimerManager* manager = record->GetManager()) manager->Forget(record.get());
}

bool UI_Node::DispatchNodeTimer(UI_Node* window, UI_NodeTimerData* record) {
    UI_NodeTimerManager* timers = window->GetTimerManager(false);
    if (!timers || !timers->Knows(record)) return false;
    // The record stays known while the node lives: it goes with the node's timers.
    CountedRef<UI_NodeTimerData> heldRecord(record);
    CountedRef<UI_Node> node(record->GetNode());
    if (node.get() != window && !node->IsDescendantOf(window)) return false;
    const std::intptr_t argument = record->GetArgument();
    UI_NodeManager* manager = UI_NodeManager::Get();
    if (manager) {
        CountedRef<InputCapture> capture(manager->GetActiveCaptureFor(node.get()));
        if (capture && capture->OnTimer(argument)) return true;
    }
    if (argument == kToolTipTimer) {
        if (manager) manager->ToolTips().OnTimer(node.get());
        return true;
    }
    if (node->OnTimer(argument)) return true;
    // A node that returns false loses the timer; returning true keeps it.
    node->StopTimer(argument);
    return false;
}

}  // namespace zelui::ui
