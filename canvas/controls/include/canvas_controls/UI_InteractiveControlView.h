#pragma once

#include "canvas_controls/UI_ControlView.h"

namespace zelui::ui {

using InteractionHandlers = MessageHandlerList<void(UI_InteractiveControlChangedMessage&)>;

// A control the user presses or drags over time: it reports each gesture as begin,
// updates, then commit or cancel.
class UI_InteractiveControlView : public UI_ControlView {
public:
    UI_InteractiveControlView();
    ~UI_InteractiveControlView() override;

    void AddInteractionHandler(const InteractionHandlers::Handler& handler) {
        interactionHandlers_.Add(handler);
    }
    bool HasInteractionHandlers() const { return interactionHandlers_.size() != 0; }

    void NotifyInteractionBegin() { sendInteraction(kInteractionBegin, 0); }
    void NotifyInteractionUpdate(std::uint8_t modifiers) { sendInteraction(kInteractionUpdate, modifiers); }
    void NotifyInteractionCommit() { sendInteraction(kInteractionCommit, 0); }
    void NotifyInteractionCancel() { sendInteraction(kInteractionCancel, 0); }

private:
    void sendInteraction(int kind, std::uint8_t modifiers);

    InteractionHandlers interactionHandlers_;
};

// Ends a reported gesture: with a commit when `Commit` ran, else with a cancel, so a
// gesture left through an error or an early return still ends.
class InteractionScope {
public:
    explicit InteractionScope(UI_InteractiveControlView& control) : control_(control) {}
    ~InteractionScope() {
        if (!committed_) control_.NotifyInteractionCancel();
    }
    InteractionScope(const InteractionScope&) = delete;
    InteractionScope& operator=(const InteractionScope&) = delete;

    void Commit() {
        if (committed_) return;
        committed_ = true;
        control_.NotifyInteractionCommit();
    }

private:
    bool committed_ = false;
    UI_InteractiveControlView& control_;
};

}  // namespace zelui::ui
