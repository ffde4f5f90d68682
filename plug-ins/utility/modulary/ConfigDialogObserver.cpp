// The Configure Plug-ins dialog's observer: the set drop-down, the filtered
// plug-in list, the filter boxes and the set buttons, kept in step with the
// set list and the current set while the dialog is open.
#include "ConfigDialogActions.h"
#include "ModularyAccess.h"
#include "PluginListRows.h"
#include "SetCommands.h"
#include "lintel/CommandData.h"
#include "lintel/ErrorUtils.h"
#include "modulary/ConfigDialogIDs.h"
#include "modulary/ModularyIDs.h"
#include "shell/RegisterImplementation.h"
#include "trellis/CDialogObserver.h"
#include "trellis/IControlData.h"
#include "trellis/IDialogMgr.h"
#include "trellis/IListControlData.h"
#include "trellis/IListControllers.h"
#include "trellis/WaitCursor.h"

#include <memory>

namespace modulary {
namespace {

// This table drives attaching, detaching and the dispatch in pressed, so a button left out of it
// is neither heard nor acted on. OK is not in it because it is attached by itself and handled
// apart.
constexpr WidgetID kButtons[] = {kNewButton,    kDeleteButton, kDuplicateButton, kRenameButton,
                                 kImportButton, kExportButton, kRescanButton,    kShowInfoButton};
const TSString kSeparator = userText(TSString(L"-"));

// Messages reach Update from three sources: the dialog's widgets, the set list and the current
// set. The members plugins_, shown_ and entries_ are derived from the list and the current set, so
// a handler that changes what they rest on has to rebuild them before a later press or choice
// reads them. Commands are not followed by hand-made refreshes, except after a rescan; the
// messages from the list and the set bring the dialog up to date.
class TSConfigDlgObserver final : public CDialogObserver {
public:
    using CDialogObserver::CDialogObserver;

    // The order matters: list_ has to be set before the current set can be found, and current_ and
    // plugins_ before the drop-down, rows and buttons are filled from them.
    void AutoAttach() override {
        attachWidgets(&ISubject::AttachObserver);
        list_ = QuerySetList();
        if (ISubject* sets = subjectOfObject(list_.get())) sets->AttachObserver(this, kPluginConfigListIID);
        attachToCurrentSet();
        fillDropDown();
        rebuildList();
        updateButtons();
    }

    // Undoes AutoAttach while list_ and current_ still lead to the subjects that were attached;
    // clearing either one earlier would leave this observer registered with a subject it can no
    // longer reach.
    void AutoDetach() override {
        attachWidgets(&ISubject::DetachObserver);
        if (ISubject* sets = subjectOfObject(list_.get())) sets->DetachObserver(this, kPluginConfigListIID);
        detachFromCurrentSet();
        ClearRows(widget(kPluginList));
        shown_.clear();
        plugins_.reset();
        list_ = {};
    }

    // The protocol tells which source spoke and the message what happened; a pair that matches no
    // branch is ignored. Messages from a set count only when its subject is that of current_, so a
    // late message from a set that was replaced changes nothing here.
    void Update(MessageID change, ISubject* subject, TSIID protocol, void*) override {
        if (!subject) return;
        if (protocol == kButtonProtocol && change == kTurnedOnMessage) return pressed(subject);
        if (protocol == ITriStateControlData::kDefaultIID) return filterBoxChanged(subject, change);
        if (protocol == kDropDownProtocol && change == kDropDownChosenMessage) return setChosen();
        if (protocol == kListProtocol &&
            (change == kListSelectionByCodeMessage || change == kListClickMessage))
            return updateButtons();
        if (protocol == kPluginConfigListIID) return setListChanged(change);
        if (protocol == kPluginConfigIID && current_ && subject == subjectOfObject(current_.get()))
            return currentSetChanged(change);
    }

private:
    // Widgets and their subjects.
    InterfacePtr<IPanelControlData> panel() const {
        return InterfacePtr<IPanelControlData>(Boss(), IPanelControlData::kDefaultIID);
    }
    ITSUnknown* widget(WidgetID id) const {
        const auto children = panel();
        return children ? children->FindWidget(id) : nullptr;
    }
    // Returns a plain pointer that is not counted for the caller, so use it at once and only while
    // the object itself is held.
    static ISubject* subjectOfObject(ITSUnknown* object) {
        const InterfacePtr<ISubject> subject(object, ISubject::kDefaultIID);
        return subject.get();  // the object holds its subject
    }
    InterfacePtr<IListBoxController> listSelection() const {
        return InterfacePtr<IListBoxController>(widget(kPluginList), IListBoxController::kDefaultIID);
    }
    InterfacePtr<IPluginListFilterData> filter() const {
        return InterfacePtr<IPluginListFilterData>(Boss(), kPluginListFilterDataIID);
    }

    // Takes the attach or the detach member function of ISubject, so both directions run over the
    // same pairs of widget and protocol and cannot drift apart. A widget without a subject is
    // skipped.
    template <class Change>
    void attachWidgets(Change change) {
        const auto attach = [&](WidgetID id, TSIID protocol) {
            if (ISubject* subject = subjectOf(id)) (subject->*change)(this, protocol);
        };
        attach(kSetDropDown, kDropDownProtocol);
        attach(kOKButtonWidgetID, kButtonProtocol);
        for (const WidgetID id : kButtons) attach(id, kButtonProtocol);
        for (const WidgetID id : kFilterBoxes) attach(id, ITriStateControlData::kDefaultIID);
        attach(kPluginList, kListProtocol);
    }

    // Overwrites current_, so an earlier set has to be detached first or its subject is lost with
    // this observer still on it. The enumerator is made for one set, which is why each switch of
    // sets makes a new one.
    void attachToCurrentSet() {
        current_ = list_ ? InterfacePtr<IPluginConfig>(list_->GetCurrent()) : InterfacePtr<IPluginConfig>();
        if (ISubject* subject = subjectOfObject(current_.get()))
            subject->AttachObserver(this, kPluginConfigIID);
        plugins_ = std::make_unique<SortedPluginEnumerator>(QueryRepository().get(), current_.get());
    }
    void detachFromCurrentSet() {
        if (ISubject* subject = subjectOfObject(current_.get()))
            subject->DetachObserver(this, kPluginConfigIID);
        current_ = {};
    }

    // Raises the flag the dialog's controller reads on OK to decide whether to mention the
    // restart. Nothing in this class lowers it again; the controller does so when it initializes
    // the fields.
    void setChangesMade() {
        const InterfacePtr<IBoolData> changes(Boss(), kChangesMadeIID);
        if (changes) changes->Set(kTrue);
    }

    // The built-in sets, then "-" and the custom sets when there are any.
    void fillDropDown() {
        // Two passes over the list put built-in sets ahead of custom ones, whatever their list
        // order. Items and entries_ grow together, so an item's position leads to its set index.
        // With sets 0 built-in, 1 custom and 2 built-in, entries_ becomes 0, 2, -1, 1.
        const InterfacePtr<IListControlDataOf<TSString>> items(widget(kSetDropDown),
                                                               IListControlData::kDefaultIID);
        if (!items || !list_) return;
        items->Clear(kFalse);
        entries_.clear();
        for (const bool builtIn : {true, false}) {
            bool first = true;
            for (std::int32_t index = 0; index < list_->Count(); ++index) {
                const InterfacePtr<IPluginConfig> set(list_->GetConfig(index));
                if (!set || (set->IsBuiltIn() != kFalse) != builtIn) continue;
                // The flag starts anew in each pass, so the separator comes just before the first
                // custom set and is absent when there is none.
                if (!builtIn && first) {
                    items->Add(kSeparator, IListControlData::kEnd, kFalse);
                    entries_.push_back(-1);
                }
                first = false;
                TSString name;
                set->GetName(&name);
                items->Add(userText(name), IListControlData::kEnd, kFalse);
                entries_.push_back(index);
            }
        }
        selectCurrentInDropDown();
    }
    // Turns the current set's list index into an item position through entries_, since the two
    // differ once sets are regrouped. With entries_ 0, 2, -1, 1 and current set 1, item 3 is
    // selected. If no entry matches, the selection stays as it is.
    void selectCurrentInDropDown() {
        const InterfacePtr<IDropDownListController> choice(widget(kSetDropDown),
                                                           IDropDownListController::kDefaultIID);
        if (!choice || !list_) return;
        const std::int32_t current = list_->GetCurrentIndex();
        for (std::size_t item = 0; item < entries_.size(); ++item)
            if (entries_[item] == current)
                return choice->Select(static_cast<std::int32_t>(item), kTrue, kFalse);
    }

    // Passes shown_ along with the freshly filtered rows, because selectedPlugin later looks up a
    // row number in it. Without an enumerator there is nothing to filter and the list is left
    // alone.
    void rebuildList() {
        if (!plugins_) return;
        const WaitCursor waiting;
        const auto repository = QueryRepository();
        const auto sieve = filter();
        ShowRows(widget(kPluginList), shown_,
                 FilteredRows(*plugins_, current_.get(), sieve.get(), repository.get()), current_.get(),
                 repository.get());
    }

    // Delete, Rename and Export need a custom set, and Show Info needs a selected row; the other
    // buttons are not touched. The boxes are set from the stored filter, so they show what
    // rebuildList filters by.
    void updateButtons() {
        const bool custom = current_ && !current_->IsBuiltIn();
        enable(kDeleteButton, custom);
        enable(kRenameButton, custom);
        enable(kExportButton, custom);
        const auto selection = listSelection();
        enable(kShowInfoButton, selection && selection->GetSelectedIndex() >= 0);
        const auto sieve = filter();
        // The position in kFilterBoxes doubles as the filter switch's value, here and in
        // filterBoxChanged, so the table has to keep the order of the Switch enumerators.
        for (std::size_t which = 0; which < kFilterBoxes.size(); ++which) {
            const InterfacePtr<ITriStateControlData> box(widget(kFilterBoxes[which]),
                                                         ITriStateControlData::kDefaultIID);
            const bool on = sieve && sieve->Get(static_cast<IPluginListFilterData::Switch>(which));
            if (box)
                box->SetState(on ? ITriStateControlData::kSelected : ITriStateControlData::kDeselected, kTrue,
                              kFalse);
        }
    }
    void enable(WidgetID id, bool on) {
        const InterfacePtr<IControlView> view(widget(id), IControlView::kDefaultIID);
        if (!view) return;
        if (on)
            view->Enable(kTrue);
        else
            view->Disable();
    }

    // The actions object is made for each press, so it works on the set and the row that are
    // current at that moment.
    void pressed(ISubject* subject) {
        ConfigDialogActions actions{current_.get(), selectedPlugin()};
        for (const WidgetID id : kButtons)
            if (subject == subjectOf(id)) {
                // Rescan is the one button whose result is used here: the rows are rebuilt when it
                // reports true, as this observer gets no message for a rescan.
                if (id == kRescanButton) {
                    if (actions.Rescan()) rebuildList();
                    return;
                }
                return actions.Perform(id);
            }
        // A plain OK does nothing here and is left to the controller. With Alt held the plug-in
        // list is saved, and the controller's validation then keeps the dialog open.
        if (subject == subjectOf(kOKButtonWidgetID) && IsAltHeldForPluginList()) actions.SavePluginList();
    }

    // With three rows in shown_, rows 0 to 2 give their plug-in. No selection, taken as row -1, or
    // a row past the end gives kInvalidPlugin.
    PluginID selectedPlugin() const {
        const auto selection = listSelection();
        const std::int32_t row = selection ? selection->GetSelectedIndex() : -1;
        return row >= 0 && row < static_cast<std::int32_t>(shown_.size())
                   ? shown_[static_cast<std::size_t>(row)].id
                   : kInvalidPlugin;
    }

    // The new state is taken from the message rather than read from the box. A filter alters only
    // what is listed and not a set, so the changes flag stays as it was.
    void filterBoxChanged(ISubject* subject, MessageID change) {
        if (change != kTurnedOnMessage && change != kTurnedOffMessage) return;
        const auto sieve = filter();
        for (std::size_t which = 0; which < kFilterBoxes.size(); ++which)
            if (subject == subjectOf(kFilterBoxes[which]) && sieve) {
                sieve->Set(static_cast<IPluginListFilterData::Switch>(which),
                           change == kTurnedOnMessage ? kTrue : kFalse);
                rebuildList();
                return;
            }
    }

    void setChosen() {
        const InterfacePtr<IDropDownListController> choice(widget(kSetDropDown),
                                                           IDropDownListController::kDefaultIID);
        const InterfacePtr<IListControlDataOf<TSString>> items(widget(kSetDropDown),
                                                               IListControlData::kDefaultIID);
        if (!choice || !items || !list_) return;
        const TSString chosen = items->Get(choice->GetSelected());
        for (std::int32_t index = 0; index < list_->Count(); ++index) {
            const InterfacePtr<IPluginConfig> set(list_->GetConfig(index));
            TSString name;
            if (set) set->GetName(&name);
            if (!set || name.Compare(chosen) != 0) continue;
            // Choosing the set that is already current runs no command. For another set, current_
            // is not changed here but in setListChanged, when the selection message arrives.
            if (index != list_->GetCurrentIndex()) KeepSessionGoing(ProcessSelectSet(index));
            break;
        }
        // The separator, or a set that could not be chosen: show the current one again.
        selectCurrentInDropDown();
        setChangesMade();
    }

    // Only a restored list or a selection replaces the current set and its rows. Sets that were
    // created, deleted, duplicated or imported alter the names on offer, so the drop-down alone is
    // refilled. Other messages return before the changes flag is raised.
    void setListChanged(MessageID change) {
        // An aborted or undone step puts the list back as it was: a copy made
        // for the step may be gone and another set current again.
        if (change == kRestoreMessage) {
            // The drop-down is refilled first because currentSetReplaced selects through entries_,
            // whose indices may no longer fit the restored list.
            fillDropDown();
            currentSetReplaced();
        } else if (change == kSetSelectedMessage) {
            currentSetReplaced();
        } else if (change == kSetCreatedMessage || change == kSetDeletedMessage ||
                   change == kSetDuplicatedMessage || change == kSetsImportedMessage) {
            fillDropDown();
        } else {
            return;
        }
        setChangesMade();
    }

    // Detaching comes first, while current_ still names the old set. Attaching then provides the
    // new set and enumerator that the rows and the buttons are drawn from.
    void currentSetReplaced() {
        detachFromCurrentSet();
        attachToCurrentSet();
        selectCurrentInDropDown();
        rebuildList();
        updateButtons();
    }

    void currentSetChanged(MessageID change) {
        if (change == kRestoreMessage) {
            rebuildList();
        } else if (change == kPluginEnabledMessage) {
            // Rows of both states shown in an order that is not by state:
            // the same rows stay, only what they show of their state changes.
            const auto sieve = filter();
            const bool bothStates = sieve && sieve->Get(IPluginListFilterData::kShowEnabled) &&
                                    sieve->Get(IPluginListFilterData::kShowDisabled);
            // With only enabled plug-ins shown, disabling one has to remove its row, so the rows
            // are rebuilt. Sort mode 0 orders by state, so there a change can also move a row, and
            // the enumerator is reset before it is read again.
            if (!plugins_ || plugins_->GetSortMode() == 0 || !bothStates) {
                if (plugins_ && plugins_->GetSortMode() == 0) plugins_->Reset();
                rebuildList();
            } else {
                const WaitCursor waiting;
                ShowRowStates(widget(kPluginList), current_.get());
            }
        } else if (change == kSetRenamedMessage) {
            fillDropDown();
        } else {
            return;
        }
        setChangesMade();
    }

    InterfacePtr<IPluginConfigList> list_;
    // The set this observer is attached to. It is kept apart from the list's own current set so
    // that the old one can still be detached after the list has moved on.
    InterfacePtr<IPluginConfig> current_;
    std::unique_ptr<SortedPluginEnumerator> plugins_;
    // The plug-ins in row order; a row number from the list widget is an index into this.
    std::vector<PluginRow> shown_;
    // The set index of each drop-down item; -1 for the separator.
    std::vector<std::int32_t> entries_;
};

}  // namespace
}  // namespace modulary

using modulary::TSConfigDlgObserver;
REGISTER_IMPLEMENTATION(TSConfigDlgObserver, 0xB108, false);
