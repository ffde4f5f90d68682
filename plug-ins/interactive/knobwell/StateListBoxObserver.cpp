// The Buttons panel's state list follows the selection: three rows for a
// button or an item that can become one, none otherwise. A row chosen makes
// its state the active one, adds it, or makes the item a button.
#include "FormFieldUIUtils.h"
#include "StateList.h"
#include "StateListRows.h"
#include "lintel/ISelection.h"
#include "shell/RegisterImplementation.h"
#include "trellis/ActiveSelectionObserver.h"
#include "trellis/IControlData.h"
#include "trellis/IListControllers.h"

namespace {

using namespace knobwell;

constexpr WidgetID kEventListWidget = 0x1465F, kActionsPopupWidget = 0x15913;
// What the list tells the panel's other widgets; no selection message, so
// hearing its own broadcast never chooses a row again.
constexpr MessageID kStateListChangedMessage{0x14671};

bool isStateSuite(TSIID suite) {
    return suite == kButtonStateSuiteIID || suite == TSIID{0x6E32} || suite == kFormFieldSuiteIID;
}

// Selection changes flow in and rebuild the rows; row clicks flow out and change the selected
// item. The observer attaches itself to its own list's subject to hear those clicks, and attaches
// the delete button's observer to the same subject so that the button follows the list too. After
// a rebuild, or after another existing state becomes active, it broadcasts
// kStateListChangedMessage.
class StateListBoxObserver final : public ActiveSelectionObserver {
public:
    using ActiveSelectionObserver::ActiveSelectionObserver;

    void AutoAttach() override {
        ActiveSelectionObserver::AutoAttach();
        ISubject* list = subjectOf(kInvalidWidgetID);
        if (!list) return;
        // The flags keep a repeated AutoAttach from attaching twice. If the delete button is not
        // found, its flag stays false and the next AutoAttach tries again.
        if (!deleteButtonAttached_) {
            if (const auto button = deleteButton()) {
                list->AttachObserver(button.get(), kListProtocol);
                deleteButtonAttached_ = true;
            }
        }
        if (!listAttached_) {
            list->AttachObserver(this, kListProtocol);
            listAttached_ = true;
        }
    }
    // Undoes AutoAttach in reverse: the own attachments go first and the base class last. Clearing
    // the flags lets a later AutoAttach attach afresh.
    void AutoDetach() override {
        ISubject* list = subjectOf(kInvalidWidgetID);
        if (list && listAttached_) list->DetachObserver(this, kListProtocol);
        listAttached_ = false;
        if (list && deleteButtonAttached_)
            if (const auto button = deleteButton()) list->DetachObserver(button.get(), kListProtocol);
        deleteButtonAttached_ = false;
        ActiveSelectionObserver::AutoDetach();
    }

protected:
    void HandleSelectionUpdate(MessageID change, ISubject* subject, TSIID protocol, void* changedBy) override {
        // A true result means the message is dealt with, and the base class never sees it.
        if (!routeSelectionUpdate(change, changedBy))
            ActiveSelectionObserver::HandleSelectionUpdate(change, subject, protocol, changedBy);
    }
    void HandleSelectionChanged() override {
        ActiveSelectionObserver::HandleSelectionChanged();
        // The rows are rebuilt before the broadcast, so listeners that read the list find the new
        // rows and selection.
        RebuildStateRows(Boss());
        broadcastStateListChange();
    }
    void HandleSelectionAttributeChanged(const SelectionAttributeChange& change) override {
        if (!isStateSuite(change.suite)) return;
        const auto fields = QueryFormFieldSuite();
        const auto states = QueryButtonSuite();
        // Rebuilds only for a change in the button state suite, and only while a field with states
        // is selected; both suites are checked for null before they are used.
        if (change.suite == kButtonStateSuiteIID && fields && fields->IsFieldSelected() && states &&
            states->HasStates()) {
            RebuildStateRows(Boss());
            broadcastStateListChange();
        }
    }

private:
    InterfacePtr<IObserver> deleteButton() const {
        return QueryRelatedWidget<IObserver>(Boss(), kDeleteStateWidget);
    }

    bool routeSelectionUpdate(MessageID change, void* changedBy) {
        const InterfacePtr<IControlView> view(Boss(), IControlView::kDefaultIID);
        // While the list is hidden every message counts as handled, so neither the row logic nor
        // the base class acts on it.
        if (!view || !view->IsVisible()) return true;
        if (change == kListClickMessage || change == kListSelectionByCodeMessage || change == kListExtendedMessage) {
            applyRowSelection();
            return true;
        }
        // A double click is consumed without any action of its own.
        if (change == kListDoubleClickMessage) return true;
        return filterFieldMessage(change, changedBy);
    }

    // Changes from the panel's own drop-down, eyes and actions pop-up are
    // theirs to handle.
    static bool filterFieldMessage(MessageID change, void* changedBy) {
        const auto fields = QueryFormFieldSuite();
        if (!fields || !fields->IsFieldSelected()) return false;
        // Only these four messages can be filtered. The test also comes before the cast below,
        // because changedBy is an untyped pointer and is read as a widget only for these messages.
        if (change != kDropDownChosenMessage && change != MessageID{0x774} && change != kTurnedOffMessage &&
            change != kTurnedOnMessage)
            return false;
        const InterfacePtr<IControlView> sender(static_cast<ITSUnknown*>(changedBy), IControlView::kDefaultIID);
        if (!sender) return false;
        const WidgetID id = sender->GetWidgetID();
        return id == kEventListWidget || id == kStateEyeWidget || id == kActionsPopupWidget;
    }

    // Three outcomes for the chosen row. A state the button has becomes active. State 0, when
    // missing, converts the item to a button if the suite allows it. Any other missing state is
    // added and made active: choosing row 2 on a button that has only state 0 adds state 2.
    void applyRowSelection() {
        const InterfacePtr<ILayoutUtils> layout(
            static_cast<ILayoutUtils*>(UtilsBoss::QueryUtils(ILayoutUtils::kDefaultIID)));
        // Both a front view and a front document are required; the temporary pointers release the
        // queried references at once.
        if (!layout || !InterfacePtr<ITSUnknown>(layout->QueryFrontView()) ||
            !InterfacePtr<ITSUnknown>(layout->QueryFrontDocument()))
            return;
        const InterfacePtr<IListBoxController> controller(Boss(), IListBoxController::kDefaultIID);
        // No selected row ends as kNoRowState, because StateOfRow finds no row at a negative
        // index; the function then returns without touching the item.
        const std::int32_t state = controller ? StateOfRow(Boss(), controller->GetSelectedIndex()) : kNoRowState;
        const auto states = QueryButtonSuite();
        if (state == kNoRowState) return;
        if (states && states->HasState(state)) {
            states->SetActiveState(state);
            broadcastStateListChange();
        } else if (state == 0) {
            const auto fields = QueryFormFieldSuite();
            if (fields && fields->CanConvertToField(kButtonFieldKind)) fields->ConvertToField(kButtonFieldKind);
        } else if (states && states->CanAddState(state)) {
            // The state has to exist before it can be made active, so the order matters.
            states->AddState(state);
            states->SetActiveState(state);
        }
    }

    void broadcastStateListChange() {
        // Sent on kListProtocol, the protocol the delete button's observer was attached with, so
        // that the button receives it.
        if (ISubject* list = subjectOf(kInvalidWidgetID)) list->Change(kStateListChangedMessage, kListProtocol, this);
    }

    // Each flag records one attachment made by AutoAttach, so that AutoDetach removes only what
    // was really attached.
    bool listAttached_ = false;
    bool deleteButtonAttached_ = false;
};

}  // namespace

REGISTER_IMPLEMENTATION(StateListBoxObserver, 0x1466B, false);
