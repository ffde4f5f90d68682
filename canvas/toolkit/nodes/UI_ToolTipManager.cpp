/*
 * Picks the node whose tip applies to the hovered node and runs the tip from a timer on that node.
 * The first expiry shows the tip and restarts the timer for the display time, and the next one
 * hides it. An active capture means that no tip applies.
 */
#include "canvas_nodes/UI_ToolTipManager.h"

#include "canvas_nodes/UI_Node.h"
#include "canvas_nodes/UI_NodeManager.h"

namespace zelui::ui {

UI_ToolTipManager::UI_ToolTipManager()
    : makeToolTip_([](const std::u16string& text, UI_Node* node) { return new UI_ToolTip(text, node); }) {}

UI_Node* UI_ToolTipManager::NodeWhoseTipApplies(UI_Node* hovered) const {
    UI_NodeManager* manager = UI_NodeManager::Get();
    if (!hovered || (manager && manager->GetActiveCaptureFor(nullptr))) return nullptr;
    if (!hovered->GetToolTip().empty()) return hovered;
    // The nearest ancestor with a tip text wins, but only if it agrees to speak for the hovered
    // node.
    for (UI_Node* node = hovered->GetParentNode(); node; node = node->GetParentNode())
        if (!node->GetToolTip().empty() && node->ProvidesToolTipFor(hovered)) return node;
    return nullptr;
}

void UI_ToolTipManager::UpdateToolTip() {
    UI_NodeManager* manager = UI_NodeManager::Get();
    UI_Node* hovered = manager ? manager->HoveredNode() : nullptr;
    if (hovered && TipsAllowed() && UpdateForNode(hovered, false)) return;
    Hide();
}

bool UI_ToolTipManager::UpdateForNode(UI_Node* node, bool force) {
    UI_NodeManager* manager = UI_NodeManager::Get();
    UI_Node* hovered = manager ? manager->HoveredNode() : nullptr;
    if (!hovered) return false;
    CountedRef<UI_Node> owner(NodeWhoseTipApplies(hovered));
    const std::u16string text = node->GetToolTip();
    if (!TipsAllowed() || !owner || text.empty()) {
        Hide();
        return false;
    }
    float delay = kDisplaySeconds;
    if (force || node != owner.get() || IsShowingFor(node)) {
        Show(text, node);
    } else {
        // Hiding a visible tip stamps lastChangeTime_, so this must precede GetShowDelay, which
        // then returns 0 and lets the next tip follow at once.
        Hide();
        delay = static_cast<float>(GetShowDelay());
    }
    // One timer serves both phases, and OnTimer tells them apart by whether the tip is showing.
    owner->StartTimer(delay, kToolTipTimer);
    return true;
}

void UI_ToolTipManager::OnTimer(UI_Node* node) {
    CountedRef<UI_Node> held(node);
    // Stopped first, because UpdateForNode may start the same timer again.
    node->StopTimer(kToolTipTimer);
    UI_NodeManager* manager = UI_NodeManager::Get();
    // The hover may have moved on since the timer started, in which case this expiry is ignored.
    if (!manager || node != NodeWhoseTipApplies(manager->HoveredNode())) return;
    // A tip on show has had its time; one still waiting comes up now.
    if (IsShowingFor(node))
        Hide();
    else
        UpdateForNode(node, true);
}

double UI_ToolTipManager::GetShowDelay(const Timestamp& now) const {
    if (lastChangeTime_ && SecondsBetween(now, *lastChangeTime_) < kQuickSuccessionSeconds) return 0.0;
    return kShowDelaySeconds;
}

void UI_ToolTipManager::Show(const std::u16string& text, UI_Node* node) {
    Hide();
    if (!TipsAllowed()) return;
    tip_ = makeToolTip_(text, node);
    lastChangeTime_ = CaptureTimestamp();
}

void UI_ToolTipManager::Hide() {
    // With no tip up the time stays untouched, so repeated calls do not prolong the quick
    // succession period.
    if (!tip_) return;
    lastChangeTime_ = CaptureTimestamp();
    tip_.reset();
}

UI_SuspendToolTips::UI_SuspendToolTips() {
    UI_NodeManager* manager = UI_NodeManager::Get();
    if (!manager) return;
    tips_ = &manager->ToolTips();
    tips_->Hide();
    // A count rather than a flag, so that suspensions can nest.
    ++tips_->suspensionCount_;
}

UI_SuspendToolTips::~UI_SuspendToolTips() {
    if (tips_) --tips_->suspensionCount_;
}

}  // namespace zelui::ui
