#pragma once

// The base of every action kind's panel observer: it loads the Buttons
// panel's selected action into its panel when attached, and writes a change
// of its panel back to the action, as one command sequence of the behaviour
// plug-in, only when the kind's apply reports a change.
#include "CActiveSelectionObserver.h"
#include "lintel/IButtons.h"

#include <utility>
#include <vector>

class CBehaviorPanelObserver : public CActiveSelectionObserver {
public:
    using CActiveSelectionObserver::CActiveSelectionObserver;

    void AutoAttach() override;

protected:
    // The write-back of a change of the panel.
    void HandleSelectionUpdate(MessageID change, ISubject* subject, TSIID protocol, void* data) override;
    // Null: the kind reads the Buttons panel's selected action itself.
    virtual void LoadFromBehavior(IBehaviorData*) {}
    // Writes the panel's values into the scratch copy of the action; answers
    // whether anything changed.
    virtual bool16 ApplyToBehavior(IBehaviorData*) { return kTrue; }

    bool16 loaded_ = kFalse;
};

// The pattern every kind's panel observer follows: attached once while its
// panel shows, to its input widgets on the protocols they report changes on;
// a change of those is written back, any other message reloads the panel.
class CBehaviorKindPanelObserver : public CBehaviorPanelObserver {
public:
    using CBehaviorPanelObserver::CBehaviorPanelObserver;

    void AutoAttach() override;
    void AutoDetach() override;

protected:
    using InputWidgets = std::vector<std::pair<WidgetID, TSIID>>;
    virtual InputWidgets GetInputWidgets() const = 0;
    // A panel whose typed text counts only once committed (Enter, or leaving
    // the field) answers true: a keystroke then neither writes nor reloads.
    virtual bool WritesCommittedTextOnly() const { return false; }
    void HandleSelectionUpdate(MessageID change, ISubject* subject, TSIID protocol, void* data) override;
    // The shown action changed elsewhere (undo, redo, another panel): the
    // panel shows it as it now is.
    void HandleSelectionAttributeChanged(const SelectionAttributeChange& change) override;

private:
    bool attached_ = false;
};

namespace knobwell {

// The Buttons panel's selected action (its target, 0x1004), found from any
// widget of the panel; an invalid reference when none is selected.
UIDRef GetCurrentAction(ITSUnknown* fromWidget);
// Sets the Buttons panel's selected action and its kind (0x1002).
void SetCurrentAction(ITSUnknown* fromWidget, const UIDRef& action, std::int32_t kind);
// The selection is a button whose actions the panels may change.
bool EditableButtonSelected();

}  // namespace knobwell
