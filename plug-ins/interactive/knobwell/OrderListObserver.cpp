// The tab-order list and its Move Up and Move Down buttons: the buttons are
// on while any row is selected, wherever it is, and move the selected rows
// one place as one block.
#include "FormFieldUIUtils.h"
#include "OrderListElement.h"
#include "OrderListIDs.h"
#include "ParentPanel.h"
#include "ReorderRows.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CObserver.h"
#include "trellis/IControlData.h"

namespace {

using namespace knobwell;

// AutoAttach and AutoDetach both walk this table, so a widget added here is attached and detached
// alike; Update needs its own case for it.
constexpr WidgetID kWatched[] = {kOrderList, kMoveUpButton, kMoveDownButton};

// Sits on the list itself: the rows and the selection come from its own boss, while the buttons
// are found through the parent panel.
class OrderListObserver final : public CObserver {
public:
    using CObserver::CObserver;

    void AutoAttach() override { forEachWatched(&ISubject::AttachObserver); }
    void AutoDetach() override { forEachWatched(&ISubject::DetachObserver); }

    void Update(MessageID change, ISubject* subject, TSIID protocol, void*) override {
        if (!subject) return;
        // Selection by code counts as well as clicks, so the buttons also follow a selection that
        // the program makes.
        if (protocol == kListProtocol && subject == widgetSubject(kOrderList) &&
            (change == kListSelectionByCodeMessage || change == kListClickMessage ||
             change == kListExtendedMessage))
            return enableMoves();
        // From here on only button presses matter, and the subject tells which of the two buttons
        // was pressed.
        if (protocol != kButtonProtocol || change != kTurnedOnMessage) return;
        if (subject == widgetSubject(kMoveUpButton)) moveRows(true);
        if (subject == widgetSubject(kMoveDownButton)) moveRows(false);
    }

private:
    static TSIID protocolOf(WidgetID widget) {
        return widget == kOrderList ? kListProtocol : kButtonProtocol;
    }

    // Takes the attach or detach member function as an argument, so both directions use the same
    // widgets and protocols. A widget that is not found is skipped.
    template <class Change>
    void forEachWatched(Change change) {
        for (const WidgetID widget : kWatched)
            if (ISubject* subject = widgetSubject(widget)) (subject->*change)(this, protocolOf(widget));
    }

    InterfacePtr<IPanelControlData> parentPanel() const { return QueryParentPanel(Boss()); }

    ISubject* widgetSubject(WidgetID widget) const {
        const auto panel = parentPanel();
        const InterfacePtr<ISubject> subject(panel ? panel->FindWidget(widget) : nullptr,
                                             ISubject::kDefaultIID);
        return subject.get();  // the panel holds the widget and the widget its subject
    }

    void enableMoves() {
        const InterfacePtr<IListBoxController> list(Boss(), IListBoxController::kDefaultIID);
        // A negative index means that no row is selected.
        const bool16 any = list && list->GetSelectedIndex() >= 0 ? kTrue : kFalse;
        const auto panel = parentPanel();
        EnableWidgetByID(panel.get(), any, kMoveUpButton);
        EnableWidgetByID(panel.get(), any, kMoveDownButton);
    }

    void moveRows(bool up) {
        const InterfacePtr<IListControlData> data(Boss(), IListControlData::kDefaultIID);
        const InterfacePtr<IListBoxController> list(Boss(), IListBoxController::kDefaultIID);
        // The cast holds only because the list's data is registered with OrderListElement rows. A
        // null stays null through it, and the called function then does nothing.
        MoveSelectedRowsOnePlace(static_cast<IListControlDataOf<OrderListElement>*>(data.get()), list.get(),
                                 up);
    }
};

}  // namespace

REGISTER_IMPLEMENTATION(OrderListObserver, 0x14666, false);
