// The actions list follows the selection and the chosen event: a newly
// selected button brings the Event list to an event that has actions, and
// the list shows the chosen event's actions, or the empty row.
#include "ActionMenus.h"
#include "BehaviorsTreeViewAdapter.h"
#include "EventListData.h"
#include "FormFieldUIUtils.h"
#include "lintel/IBehaviorSuite.h"
#include "lintel/ISession.h"
#include "panel/ButtonsPanelIDs.h"
#include "shell/RegisterImplementation.h"
#include "trellis/ActiveSelectionObserver.h"
#include "trellis/IControlData.h"
#include "trellis/IListControllers.h"
#include "trellis/IWidgetUtilities.h"

#include <algorithm>

namespace {

using knobwell::EventListRow;

// The row manager uses the same ID for the box it sets when it fills an action row, so the two
// constants have to stay equal.
constexpr WidgetID kEnableBox = 0x1590B;

bool selectionIsButtonWithStates() {
    const auto states = knobwell::QueryButtonSuite();
    return knobwell::SelectionIsButton() && states && states->HasStates();
}

// A change of selection is handled in two steps: prepareEventList may move the Event list to
// another row, then fillTree hands the actions to the adapter, which picks those of the chosen
// event. A choice made in the Event list itself runs only the second step.
class BehaviorsTreeObserver final : public ActiveSelectionObserver {
public:
    using ActiveSelectionObserver::ActiveSelectionObserver;

    void AutoAttach() override {
        // The Event list is set before this observer attaches to it below, and updating_ holds off
        // a rebuild if a notification still arrives meanwhile.
        if (!updating_ && selectionIsButtonWithStates()) {
            updating_ = true;
            prepareEventList();
            updating_ = false;
        }
        ActiveSelectionObserver::AutoAttach();
        if (ISubject* tree = subjectOf(kInvalidWidgetID))
            tree->AttachObserver(this, ITreeViewController::kDefaultIID);
        if (const auto events = eventList<ISubject>()) events->AttachObserver(this, kDropDownProtocol);
    }
    void AutoDetach() override {
        ActiveSelectionObserver::AutoDetach();
        if (ISubject* tree = subjectOf(kInvalidWidgetID))
            tree->DetachObserver(this, ITreeViewController::kDefaultIID);
        if (const auto events = eventList<ISubject>()) events->DetachObserver(this, kDropDownProtocol);
    }

protected:
    void HandleSelectionChanged() override { selectionChanged(true); }
    // A turned on or off action keeps its row; an added, deleted or moved one
    // changes the rows. A changed action's settings show nowhere in the list.
    void HandleSelectionAttributeChanged(const SelectionAttributeChange& change) override {
        if (change.suite != IBehaviorSuite::kDefaultIID) return;
        if (change.changeID == kBehaviorEnabledMessage)
            refreshCheckBoxes();
        else if (change.changeID == kBehaviorAddedMessage || change.changeID == kBehaviorDeletedMessage ||
                 change.changeID == kBehaviorMovedMessage)
            fillTree();
    }
    void HandleSelectionUpdate(MessageID, ISubject*, TSIID protocol, void*) override {
        if (protocol != kDropDownProtocol) return;
        // The new row is remembered even while updating_ is set; only the refill is held back
        // then.
        if (const auto chooser = eventList<IDropDownListController>()) currentEvent_ = chooser->GetSelected();
        selectionChanged(false);
    }

private:
    template <class I>
    InterfacePtr<I> eventList() const {
        return knobwell::QueryRelatedWidget<I>(Boss(), knobwell::kEventListWidget);
    }
    InterfacePtr<IBehaviorsTreeViewAdapter> ownAdapter() const {
        return InterfacePtr<IBehaviorsTreeViewAdapter>(static_cast<IBehaviorsTreeViewAdapter*>(
            Boss()->QueryInterface(ITreeViewHierarchyAdapter::kDefaultIID)));
    }

    // With false the Event list stays on the row just chosen in it, even if that event has no
    // actions; with true it may be moved to one that has.
    void selectionChanged(bool ofSelection) {
        if (updating_) return;
        updating_ = true;
        if (ofSelection && selectionIsButtonWithStates()) prepareEventList();
        // Cleared before the call below, because fillTree returns at once while it is set.
        updating_ = false;
        fillTree();
    }
    void prepareEventList();
    void fillTree();
    void refreshCheckBoxes() const;
    // The actions of every event the Event list offers, by event number.
    knobwell::EventActionMap allActions(IBehaviorSuite& suite) const;

    // Set while the Event list is being filled or moved, so that a notification from it starts
    // neither a second preparation nor a rebuild.
    bool updating_ = false;
    bool eventListFilled_ = false;
    // A row position in the Event list, not an event number; the number is the second member of
    // that row.
    std::int32_t currentEvent_ = 0;
};

void BehaviorsTreeObserver::prepareEventList() {
    const auto chooser = eventList<IDropDownListController>();
    const auto rows = eventList<IListControlDataOf<EventListRow>>();
    if (!chooser || !rows) return;
    if (!eventListFilled_) {
        const InterfacePtr<IActionMenuManager> menus(GetExecutionContextSession(),
                                                     IActionMenuManager::kDefaultIID);
        if (menus) menus->FillEventList(chooser.get(), 0);
        currentEvent_ = chooser->GetSelected();
        eventListFilled_ = true;
    }
    const auto suite = knobwell::QueryBehaviorSuite();
    if (!suite) return;
    // The range test comes first because a position outside the rows must not be read. An event
    // that already has actions keeps its place.
    if (currentEvent_ >= 0 && currentEvent_ < rows->Length() &&
        suite->CountBehaviors(static_cast<std::int32_t>(rows->Get(currentEvent_).second)) == 0) {
        // The map is ordered by event number, so its front belongs to the lowest numbered event
        // that has actions, wherever its row stands. With actions on events 5 and 2 and none on
        // the current one, the row of event 2 is chosen. Without actions the loop does not run and
        // the choice stays.
        const auto all = allActions(*suite.get());
        for (std::int32_t i = 0; !all.empty() && i < rows->Length(); ++i) {
            if (rows->Get(i).second != all.front().first) continue;
            chooser->Select(i, kFalse, kTrue);
            currentEvent_ = i;
            break;
        }
    }
    // The remembered row wins over the one the list shows, unless the two already agree.
    if (chooser->GetSelected() != currentEvent_) chooser->Select(currentEvent_, kFalse, kTrue);
}

void BehaviorsTreeObserver::fillTree() {
    if (updating_) return;
    const auto adapter = ownAdapter();
    if (!adapter) return;
    const auto suite = knobwell::QueryBehaviorSuite();
    const auto target = knobwell::QueryActiveTarget();
    // Actions are listed only when the suite lets them be edited and an event is chosen; -1 means
    // no event. Otherwise the adapter gets an empty map and shows the empty row.
    if (suite && suite->CanEditBehaviors() && knobwell::GetSelectedEventNumber(Boss()) != -1)
        adapter->RebuildActionList(target ? target->GetDataBase() : nullptr, allActions(*suite.get()));
    else
        adapter->RebuildActionList(nullptr, {});
}

knobwell::EventActionMap BehaviorsTreeObserver::allActions(IBehaviorSuite& suite) const {
    const auto rows = eventList<IListControlDataOf<EventListRow>>();
    std::vector<std::int32_t> events;
    for (std::int32_t i = 0; rows && i < rows->Length(); ++i) {
        const auto event = static_cast<std::int32_t>(rows->Get(i).second);
        if (event != knobwell::kEventSeparatorNumber) events.push_back(event);
    }
    // Sorting and dropping repeats keeps an event on two rows from giving its actions twice: rows
    // 5, 2, 5 become 2, 5. It also puts an event's pairs side by side, which RebuildActionList
    // counts on.
    std::sort(events.begin(), events.end());
    events.erase(std::unique(events.begin(), events.end()), events.end());
    knobwell::EventActionMap all;
    for (const std::int32_t event : events)
        for (std::int32_t n = 0, count = suite.CountBehaviors(event); n < count; ++n)
            all.emplace_back(event, suite.GetNthBehavior(event, n));
    return all;
}

// A mixed box never shows an action's state, so it is set too.
void BehaviorsTreeObserver::refreshCheckBoxes() const {
    const auto adapter = ownAdapter();
    const InterfacePtr<IPanelControlData> rows(Boss(), IPanelControlData::kDefaultIID);
    for (std::int32_t n = 0; adapter && rows && n < rows->Length(); ++n) {
        const InterfacePtr<INodeIDData> node(rows->GetWidget(n), INodeIDData::kDefaultIID);
        const InterfacePtr<IPanelControlData> row(rows->GetWidget(n), IPanelControlData::kDefaultIID);
        if (!node || !row) continue;
        const auto data = knobwell::QueryActionData(knobwell::ActionOfNode(*adapter.get(), node->Get()));
        const InterfacePtr<ITriStateControlData> box(row->FindWidget(kEnableBox),
                                                     ITriStateControlData::kDefaultIID);
        if (!data || !box) continue;
        const auto shown =
            data->IsEnabled() ? ITriStateControlData::kSelected : ITriStateControlData::kDeselected;
        // The last argument turns notification off: this shows a state the action already has and
        // must not pass for a click.
        if (box->GetState() != shown) box->SetState(shown, kTrue, kFalse);
    }
}

}  // namespace

REGISTER_IMPLEMENTATION(BehaviorsTreeObserver, 0x1590E, false);
