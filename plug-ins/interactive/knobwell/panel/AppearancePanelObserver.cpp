// Keeps the Buttons panel in step with the host's active selection, and turns
// the user's edits of the Name field into named commands. The plug-in's
// update guard keeps the widget changes it makes itself from coming back.
#include "FormFieldUIUtils.h"
#include "lintel/CreateObject.h"
#include "panel/ButtonsPanelIDs.h"
#include "shell/RegisterImplementation.h"
#include "trellis/ActiveSelectionObserver.h"
#include "trellis/IControlData.h"
#include "trellis/IListControllers.h"
#include "trellis/IWidgetUtilities.h"

namespace {

using namespace knobwell;

constexpr const char* kNameCommand = "$$$/Panel/CmdName/FormFieldName";
// Attribute changes of these suites (and of 0x6E32) concern the panel.
constexpr TSIID kRefreshingSuites[] = {kButtonStateSuiteIID, TSIID(0x6E32), kFormFieldSuiteIID};
// The widget changes the panel acts on.
constexpr MessageID kHandledChanges[] = {MessageID(0x775), kTextCommittedMessage, kTurnedOffMessage,
                                         kTurnedOnMessage, kListSelectionByCodeMessage};

// A null panel gives a null view, which enable() ignores, so callers can chain the two without
// checking the lookup.
InterfacePtr<IControlView> viewOf(IPanelControlData* panel, WidgetID widget) {
    return InterfacePtr<IControlView>(panel ? panel->FindWidget(widget) : nullptr, IControlView::kDefaultIID);
}

void enable(IControlView* view, bool on) {
    if (!view) return;
    if (on)
        view->Enable(kTrue);
    else
        view->Disable();
}

// Data runs two ways. Selection notices reach refresh(), which writes the widgets; widget notices
// reach handleWidgetChange(), which writes the selection. Each direction runs inside a
// PanelUpdateScope and first checks PanelUpdateGuard::Busy(), so a notice that arrives while
// either is working starts no second round.
class AppearancePanelObserver final : public ActiveSelectionObserver {
public:
    using ActiveSelectionObserver::ActiveSelectionObserver;

    // The base attaches on every call, but the widgets only once until AutoDetach() clears the
    // flag, so a repeated call does not attach them twice.
    void AutoAttach() override {
        ActiveSelectionObserver::AutoAttach();
        if (attachedToWidgets_) return;
        AttachToWidget(kNameFieldWidget, ITextControlData::kDefaultIID);
        AttachToWidget(kEventListWidget, kDropDownProtocol);
        attachedToWidgets_ = true;
    }
    // Mirrors AutoAttach() with the same widget and protocol pairs; a widget added to one must be
    // added to the other.
    void AutoDetach() override {
        ActiveSelectionObserver::AutoDetach();
        if (!attachedToWidgets_) return;
        DetachFromWidget(kNameFieldWidget, ITextControlData::kDefaultIID);
        DetachFromWidget(kEventListWidget, kDropDownProtocol);
        attachedToWidgets_ = false;
    }

protected:
    void HandleSelectionChanged() override { refresh(true); }
    void HandleSelectionAttributeChanged(const SelectionAttributeChange& change) override {
        // The first matching suite ends the loop, so one change causes at most one refresh.
        // Without a selected button, refresh() gets false and leaves the widgets alone.
        for (const TSIID suite : kRefreshingSuites)
            if (change.suite == suite) return refresh(SelectionIsButton());
    }
    void HandleSelectionUpdate(MessageID change, ISubject* subject, TSIID protocol,
                               void* changedBy) override {
        if (!panelShown()) return;  // taken: it goes nowhere else
        if (PanelUpdateGuard::Busy())
            return ActiveSelectionObserver::HandleSelectionUpdate(change, subject, protocol, changedBy);
        // The inner block ends the update scope before an untaken change goes to the base, so the
        // base does not run under this scope.
        bool taken = false;
        {
            PanelUpdateScope scope;
            taken = handleWidgetChange(change, subject);
        }
        if (!taken) ActiveSelectionObserver::HandleSelectionUpdate(change, subject, protocol, changedBy);
    }

private:
    InterfacePtr<IPanelControlData> panel() const {
        return InterfacePtr<IPanelControlData>(Boss(), IPanelControlData::kDefaultIID);
    }

    static bool panelShown() {
        const InterfacePtr<IPanelUtils> panels(
            static_cast<IPanelUtils*>(UtilsBoss::QueryUtils(IPanelUtils::kDefaultIID)));
        return panels && panels->IsPanelShown(kButtonsPanelID);
    }

    void refresh(bool full) {
        // A selection notice that arrives during an edit is dropped here, so an edit that alters
        // what the panel shows has to update the widgets itself, as the empty-name branch of
        // handleWidgetChange() does.
        if (PanelUpdateGuard::Busy()) return;
        PanelUpdateScope scope;
        const auto fields = QueryFormFieldSuite();
        const auto children = panel();
        if (!full || !children) return;
        // The two conditions are independent: the action widgets follow ActionsMayBeEdited(),
        // while the name and convert widgets follow IsFieldSelected().
        const bool actionsAllowed = fields && ActionsMayBeEdited();
        const bool isButton = fields && fields->IsFieldSelected();
        for (const WidgetID widget : {kActionsPopupWidget, kActionsFrameWidget, kEventListWidget})
            enable(viewOf(children.get(), widget).get(), actionsAllowed);
        EnableWidgetByID(children.get(), isButton ? kTrue : kFalse, kNameLabelWidget);
        refreshNameField(children.get(), isButton);
        refreshConvertButtons(children.get(), isButton);
    }

    // The name comes from the button suite if there is one, otherwise from the active target's
    // name attribute. Both callers hold a PanelUpdateScope, so a notice caused by setting the text
    // is not taken for a user's edit.
    static void refreshNameField(IPanelControlData* children, bool enabled) {
        ITSUnknown* field = children->FindWidget(kNameFieldWidget);
        const InterfacePtr<ITextControlData> text(field, ITextControlData::kDefaultIID);
        const InterfacePtr<ITextMixedState> mixedState(field, ITextMixedState::kDefaultIID);
        if (!text || !mixedState) return;
        TSString name;
        bool mixed = true;
        if (const auto button = QueryButtonSuite()) {
            name = button->GetButtonName();
        } else if (QueryFormFieldSuite()) {
            const auto target = QueryActiveTarget();
            // Only a count of exactly one is read. With three items, or no target, the default
            // name is shown instead. A single item whose name reads as empty still counts as
            // unmixed.
            if (target && target->CountItems(kFieldNameAttribute) == 1) {
                if (ReadTextAttribute(target.get(), kFieldNameAttribute, &name)) mixed = false;
            } else {
                name = DefaultButtonName();
            }
        }
        // The mixed state survives only when the name is empty and no attribute was read, for
        // example when the button suite returns an empty name.
        if (!name.IsEmpty()) mixed = false;
        text->SetString(name, kTrue, kTrue);
        mixedState->SetState(mixed ? kTrue : kFalse, kTrue, kTrue);
        enable(viewOf(children, kNameFieldWidget).get(), enabled);
    }

    // Shows one of the two convert buttons and hides the other, which is also disabled. If either
    // view is missing, both stay as they are.
    static void refreshConvertButtons(IPanelControlData* children, bool isButton) {
        const auto toButton = viewOf(children, kConvertToButtonWidget);
        const auto toObject = viewOf(children, kConvertToObjectWidget);
        if (!toButton || !toObject) return;
        const auto fields = QueryFormFieldSuite();
        if (isButton) {
            // CanConvertToObject() needs somewhere to put this answer; only its return value
            // decides the enabling here.
            bool16 otherStatesHaveContent = kFalse;
            enable(toObject.get(), fields && fields->CanConvertToObject(&otherStatesHaveContent));
            toObject->Show();
            toButton->Hide();
            toButton->Disable();
            return;
        }
        toObject->Hide();
        toObject->Disable();
        enable(toButton.get(), fields && fields->CanConvertToField(kButtonFieldKind));
        toButton->Show();
    }

    // Answers whether the change was taken, so the base does not see it.
    bool handleWidgetChange(MessageID change, ISubject* subject) {
        const auto fields = QueryFormFieldSuite();
        if (!fields) return false;
        bool handled = false;
        // Filters by message before looking at the widget; any other message is left to the base.
        for (const MessageID kind : kHandledChanges) handled = handled || change == kind;
        if (!handled) return false;
        const InterfacePtr<IControlView> widget(subject, IControlView::kDefaultIID);
        if (!widget) return false;
        if (widget->GetWidgetID() == kActionsPopupWidget) return true;  // the action component acts on it
        // The event list is attached in AutoAttach() too, but its changes leave here untaken and
        // go on to the base.
        if (widget->GetWidgetID() != kNameFieldWidget) return false;
        const InterfacePtr<ITextControlData> text(widget, ITextControlData::kDefaultIID);
        // A widget without text data counts as an empty name and so takes the default-name path
        // below.
        const TSString name = text ? text->GetString() : TSString();
        if (!name.IsEmpty()) {
            if (const auto button = QueryButtonSuite()) {
                button->SetButtonName(name);
            } else {
                const auto target = QueryActiveTarget();
                ApplyWidgetTextToField(Translated(kNameCommand), target.get(), kFieldNameAttribute,
                                       widget.get());
            }
            return true;
        }
        // An empty name is never stored: the selection takes the default one.
        const auto target = QueryActiveTarget();
        ApplyTextAttribute(Translated(kNameCommand), target.get(), kFieldNameAttribute, DefaultButtonName());
        // The field is still empty after the command, and refresh() would return at once because
        // the caller holds the update scope, so the two affected parts are refreshed directly.
        if (const auto children = panel()) {
            const bool isButton = SelectionIsButton();
            refreshNameField(children.get(), isButton);
            refreshConvertButtons(children.get(), isButton);
        }
        return true;
    }

    // Covers the two widget attachments only, not those the base class makes.
    bool attachedToWidgets_ = false;
};

}  // namespace

REGISTER_IMPLEMENTATION(AppearancePanelObserver, 0x14621, false);
