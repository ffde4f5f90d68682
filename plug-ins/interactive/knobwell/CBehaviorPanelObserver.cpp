/*
 * Loads one action's settings into a panel and writes them back when a widget of the panel
 * changes. The current action and its kind are kept on the root widget, where every panel under it
 * finds them. AutoAttach loads that action; later changes reach HandleSelectionUpdate, which fills
 * scratch data and sends it to the behaviour suite. The kind panels attach their input widgets as
 * well and decide which changes go on to the write-back.
 */
#include "CBehaviorPanelObserver.h"

#include "AddActionOfKind.h"
#include "BehaviorsTreeViewAdapter.h"
#include "FormFieldUIUtils.h"
#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"
#include "lintel/IIntData.h"
#include "trellis/IControlView.h"

namespace knobwell {
namespace {

constexpr TSIID kPanelKindIID{0x1002}, kPanelActionIID{0x1004};

// One flag for the whole plug-in: while one panel writes its action, the
// changes the write broadcasts start no write-back of another panel.
bool writingBack = false;

template <class I>
InterfacePtr<I> buttonsPanelPart(ITSUnknown* fromWidget, TSIID iid) {
    const InterfacePtr<IWidgetUtils> widgets(
        static_cast<IWidgetUtils*>(UtilsBoss::QueryUtils(IWidgetUtils::kDefaultIID)));
    ITSUnknown* root = widgets && fromWidget ? widgets->GetRootWidget(fromWidget) : nullptr;
    return InterfacePtr<I>(root, iid);
}

}  // namespace

bool EditableButtonSelected() {
    const auto fields = QueryFormFieldSuite();
    return fields && !fields->IsNonEditableSelection() && fields->IsFieldSelected();
}

UIDRef GetCurrentAction(ITSUnknown* fromWidget) {
    const auto target = buttonsPanelPart<IUIDData>(fromWidget, kPanelActionIID);
    return target ? target->Get() : UIDRef{};
}

void SetCurrentAction(ITSUnknown* fromWidget, const UIDRef& action, std::int32_t kind) {
    if (const auto target = buttonsPanelPart<IUIDData>(fromWidget, kPanelActionIID)) target->Set(action);
    if (const auto number = buttonsPanelPart<IIntData>(fromWidget, kPanelKindIID)) number->Set(kind);
}

}  // namespace knobwell

void CBehaviorPanelObserver::AutoAttach() {
    CActiveSelectionObserver::AutoAttach();
    if (const auto action = knobwell::QueryActionData(knobwell::GetCurrentAction(Boss()))) {
        LoadFromBehavior(action.get());
        // Set after the load, so that on a first load the changes it makes to widgets are not
        // written back.
        loaded_ = kTrue;
    }
}

void CBehaviorPanelObserver::HandleSelectionUpdate(MessageID change, ISubject* subject, TSIID protocol,
                                                   void* data) {
    if (!loaded_ || knobwell::writingBack)
        return CActiveSelectionObserver::HandleSelectionUpdate(change, subject, protocol, data);
    knobwell::writingBack = true;
    const auto behaviors = knobwell::QueryBehaviorSuite();
    const UIDRef current = knobwell::GetCurrentAction(Boss());
    const auto action = knobwell::QueryActionData(current);
    // The scratch data comes from the service for the action's kind, so the panel fills that and
    // the action itself is changed only through ChangeBehavior below.
    const InterfacePtr<IBehaviorData> scratch(action ? knobwell::FindActionService(action->GetKind())
                                                     : InterfacePtr<ITSUnknown>(),
                                              IBehaviorData::kDefaultIID);
    if (knobwell::EditableButtonSelected() && behaviors && action && scratch) {
        // Starting from the action's present state and settings keeps the values the panel does
        // not set.
        scratch->SetEnabled(action->IsEnabled());
        BehaviorSettings settings;
        action->GetSettings(&settings);
        scratch->SetSettings(settings);
        CmdSequenceScope sequence;
        // False from the panel means no change is sent, and the action stays as it is.
        if (ApplyToBehavior(scratch.get()))
            behaviors->ChangeBehavior(knobwell::GetSelectedEventNumber(Boss()), current.uid, scratch.get());
    }
    // Every path through the code above has to end here: a return in between would leave the flag
    // set and stop the write-back of all panels.
    knobwell::writingBack = false;
}

// A panel the holder keeps hidden is not attached when the Buttons panel
// shows: the holder attaches the one it shows.
void CBehaviorKindPanelObserver::AutoAttach() {
    const InterfacePtr<IControlView> view(Boss(), IControlView::kDefaultIID);
    if (attached_ || !view || !view->IsVisible()) return;
    // Loads the action before the inputs are attached, so that the load does not come back as a
    // change of them.
    CBehaviorPanelObserver::AutoAttach();
    for (const auto& [widget, protocol] : GetInputWidgets()) AttachToWidget(widget, protocol);
    attached_ = true;
}

void CBehaviorKindPanelObserver::AutoDetach() {
    // A panel that stayed hidden attached nothing, so there is nothing to undo.
    if (!attached_) return;
    CBehaviorPanelObserver::AutoDetach();
    for (const auto& [widget, protocol] : GetInputWidgets()) DetachFromWidget(widget, protocol);
    attached_ = false;
}

void CBehaviorKindPanelObserver::HandleSelectionUpdate(MessageID change, ISubject* subject, TSIID protocol,
                                                       void* data) {
    if (!knobwell::EditableButtonSelected())
        return CActiveSelectionObserver::HandleSelectionUpdate(change, subject, protocol, data);
    for (const auto& input : GetInputWidgets()) {
        // Inputs are told apart by protocol alone, not by widget, and the first match decides.
        if (input.second != protocol) continue;
        // For a panel that writes committed text only, a text change before the commit ends here,
        // neither written nor loaded.
        if (protocol == ITextControlData::kDefaultIID && change != kTextCommittedMessage &&
            WritesCommittedTextOnly())
            return;
        return CBehaviorPanelObserver::HandleSelectionUpdate(change, subject, protocol, data);
    }
    // No input has this protocol, so the change is not written back. The call passes null in place
    // of an action's data, and each LoadFromBehavior has to accept that.
    LoadFromBehavior(nullptr);
}

void CBehaviorKindPanelObserver::HandleSelectionAttributeChanged(const SelectionAttributeChange& change) {
    if (attached_ && change.suite == kBehaviorSuiteIID) LoadFromBehavior(nullptr);
}
