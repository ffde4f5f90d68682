// The behaviour plug-in the model plays: one service provider per event a
// button reacts to, the action classes as providers of their kinds, and the
// selection's suite that adds actions and turns them on or off, each change one
// command of the document.
#include "ActionClasses.h"
#include "ActionSettings.h"
#include "ActiveSelection.h"
#include "ModelIDs.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "lintel/CmdUtils.h"
#include "lintel/CreateObject.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IBehaviorSuite.h"
#include "lintel/ICommand.h"
#include "lintel/IServiceRegistry.h"
#include "lintel/ISubject.h"

#include <algorithm>
#include <map>
#include <vector>

namespace model {
namespace {

// The behaviour plug-in the model plays: its suite, the providers of its events
// and action kinds, and its one command.
constexpr ImplementationID kBehaviorSuiteImpl{0xFF0340};
constexpr ImplementationID kEventInfoImpl{0xFF0341};
constexpr ImplementationID kEventProviderImpl{0xFF0342};
constexpr ImplementationID kKindProviderImpl{0xFF0343};
constexpr ImplementationID kBehaviorCommandImpl{0xFF0344};
constexpr ImplementationID kBehaviorEditDataImpl{0xFF0345};
constexpr TSIID kBehaviorEditDataIID{0xFF0144};
constexpr ClassID kBehaviorCmdBoss{0xFF0211};
// One provider class per event, from the first event on.
constexpr std::uint32_t kFirstEventProviderClass = 0xFF0150;


struct EventEntry {
    ClassID event;
    const wchar_t* name;
};
// Every event the behaviour plug-in defines, by number; a button takes
// actions on each. The layout's runtime plays the first six.
constexpr EventEntry kEvents[] = {
    {kMouseDownEvent, L"On Click"},
    {kMouseUpEvent, L"On Release"},
    {kMouseEnterEvent, L"On Roll Over"},
    {kMouseExitEvent, L"On Roll Off"},
    {kOnBlurEvent, L"On Blur"},
    {kOnFocusEvent, L"On Focus"},
    {ClassID(0x15608), L"On Page Open"},
    {ClassID(0x15609), L"On Page Close"},
    {ClassID(0x1560A), L"On Format"},
    {ClassID(0x1560B), L"On Calculate"},
    {ClassID(0x1560C), L"On Key Press"},
    {ClassID(0x1560D), L"On Document Open"},
    {ClassID(0x1560E), L"On Document Close"},
    {ClassID(0x1560F), L"On Change"},
};
// The position in the table is part of the class numbering: entry 0 gets provider class 0xFF0150
// and entry 13 gets 0xFF015D. Inserting an entry in the middle would shift the classes of all
// events after it.
static_assert(std::size(kEvents) == 14);
constexpr std::size_t kEventCount = std::size(kEvents);

// The signed number is compared as unsigned, to match the type that the event IDs hold.
bool knownEvent(std::int32_t event) {
    return std::any_of(std::begin(kEvents), std::end(kEvents), [&](const EventEntry& entry) {
        return entry.event.Get() == static_cast<std::uint32_t>(event);
    });
}
bool knownKind(ClassID kind) { return IsActionKind(kind); }

ClassID classOf(ITSUnknown* object) {
    const InterfacePtr<IBoss> boss(object, kBossIID);
    return boss ? boss->GetClass() : kInvalidClass;
}

// The event a provider class stands for, by its place among the classes.
const EventEntry* eventOfProvider(ITSUnknown* boss) {
    // The subtraction is unsigned, so a class below the first wraps to a huge index and the single
    // upper check turns it away. Class 0xFF0152 gives index 2, "On Roll Over".
    const std::uint32_t index = classOf(boss).Get() - kFirstEventProviderClass;
    return index < kEventCount ? &kEvents[index] : nullptr;
}

// The service is a template argument so that each service has its own type to register under its
// own implementation ID, with no data on the object.
template <std::uint32_t service>
class Provider final : public CTSUnknown<IServiceProvider> {
public:
    using CTSUnknown::CTSUnknown;
    ServiceID GetServiceID() const override { return ServiceID(service); }
};

// One implementation serves all the event provider classes; the class of its boss says which table
// entry it speaks for. On a boss outside that range the name is empty and the number 0.
class EventInfo final : public CTSUnknown<IEventInfo> {
public:
    using CTSUnknown::CTSUnknown;
    TSString GetEventName() const override {
        const EventEntry* entry = eventOfProvider(Boss());
        return entry ? TSString(entry->name) : TSString();
    }
    std::int32_t GetEventNumber() const override {
        const EventEntry* entry = eventOfProvider(Boss());
        return entry ? static_cast<std::int32_t>(entry->event.Get()) : 0;
    }
};

// --- The command -------------------------------------------------------------

struct BehaviorEdit {
    // The order matters: CreateName uses these values as indexes into its list of names. Add reads
    // event and actionKind; Enable reads action and enable; Delete reads action; Move reads
    // action, event and position; Change reads event, action and settings.
    enum Kind { Add, Enable, Delete, Move, Change } kind = Add;
    std::uint32_t event = 0;
    // Counted in the event's list as it stands before the move, with the action still in it. The
    // list's count is allowed and means the end.
    std::int32_t position = 0;
    ClassID actionKind;
    UID action;
    bool enable = true;
    BehaviorSettings settings;
};

// Carries data both ways: runBehaviorEdit fills `edit` before the command is processed, and the
// command leaves the UID of a new action in `made`.
class IBehaviorEditData : public ITSUnknown {
public:
    static constexpr TSIID kDefaultIID = kBehaviorEditDataIID;
    BehaviorEdit edit;
    UID made;

protected:
    ~IBehaviorEditData() = default;
};

class BehaviorEditData final : public CTSUnknown<IBehaviorEditData> {
public:
    using CTSUnknown::CTSUnknown;
};

// An item that exists but is not a button is treated the same as no item, so the command fails on
// it.
const ItemRecord* buttonRecord(const ModelState& state, UID uid) {
    const ItemRecord* item = state.item(uid);
    return item && item->item.kind == hostdoc::ItemKind::Button ? item : nullptr;
}

// Looks through the lists of all events, so it tells that the button has the action but not under
// which event.
bool holdsAction(const ItemRecord& button, UID action) {
    return std::any_of(button.actions.begin(), button.actions.end(), [&](const auto& event) {
        return std::find(event.second.begin(), event.second.end(), action) != event.second.end();
    });
}

using EventActions = std::map<std::uint32_t, std::vector<UID>>;

// The button's lists with the action taken out of its own and put before the
// action now at `position` of the event's list (at its end for the count).
EventActions movedActions(EventActions lists, UID action, std::uint32_t event, std::int32_t position) {
    // The index operator makes an empty list for an event that had none, which is why callers run
    // eraseEmptyLists on the result. The lists are a copy, so the caller's are untouched.
    std::vector<UID>& target = lists[event];
    // The neighbour is remembered by UID because taking the action out shifts the positions.
    // Moving A to 2 in {A, B, C} notes C, leaves {B, C} and ends as {B, A, C}. Position 3 has no
    // neighbour and gives {B, C, A}. Callers must have ruled out a negative position, which the
    // cast would turn into the end.
    const UID before = static_cast<std::size_t>(position) < target.size()
                           ? target[static_cast<std::size_t>(position)]
                           : kInvalidUID;
    // An action put before itself stays where it is. Without this return it would be erased, its
    // own UID would no longer be found, and it would land at the end.
    if (before == action) return lists;
    // Taken out of every list, not just the target, so a move to another event leaves no second
    // entry behind. `target` stays valid, since only the contents of the lists change, not the
    // map's entries.
    for (auto& [number, list] : lists) list.erase(std::remove(list.begin(), list.end(), action), list.end());
    const auto place = before == kInvalidUID ? target.end() : std::find(target.begin(), target.end(), before);
    target.insert(place, action);
    return lists;
}

void eraseEmptyLists(EventActions& lists) {
    // An event without actions has no entry at all. Keeping to that lets two sets of lists be
    // compared directly.
    std::erase_if(lists, [](const auto& entry) { return entry.second.empty(); });
}

// Tries the move on a copy and compares. Moving A from 0 to 1 in {A, B} puts it before B, where it
// already is, so nothing changes. Empty lists are dropped on both sides so that they do not count
// as a difference. The position must be checked beforehand.
bool changesOrder(const EventActions& lists, const BehaviorEdit& move) {
    EventActions before = lists, after = movedActions(lists, move.action, move.event, move.position);
    eraseEmptyLists(before);
    eraseEmptyLists(after);
    return before != after;
}

// Its one item is the button; everything is checked before anything changes,
// so a failed command changed nothing.
class BehaviorCommand final : public Command {
public:
    using Command::Command;

protected:
    void Do() override {
        InterfacePtr<IBehaviorEditData> data(Boss(), IBehaviorEditData::kDefaultIID);
        DocumentStore* store = storeOf(GetTarget());
        const UID button = GetItem(0);
        const ItemRecord* record = store ? buttonRecord(store->state(), button) : nullptr;
        // Each refusal sets the global error code, the only way Do reports failure, and leaves
        // message_ unset so that DoNotify stays silent.
        if (!data || !record || GetItemCount() != 1) return TSSetGlobalErrorCode(kFailure);
        const BehaviorEdit& edit = data->edit;
        // Add is handled first because it has no existing action; the other kinds share the check
        // further down that the action exists and belongs to this button.
        if (edit.kind == BehaviorEdit::Add) {
            if (!knownEvent(static_cast<std::int32_t>(edit.event)) || !knownKind(edit.actionKind))
                return TSSetGlobalErrorCode(kFailure);
            // The object is created before store->edit() is called, so if it cannot be made the
            // records are still untouched. Its UID is the key of the action's record.
            InterfacePtr<ITSUnknown> made(CreateObject(GetTarget(), ActionClassOf(edit.actionKind), kBossIID));
            const UID action = made ? GetTarget()->GetUID(made.get()) : kInvalidUID;
            if (action == kInvalidUID) return TSSetGlobalErrorCode(kFailure);
            ModelState& state = store->edit();
            ActionRecord added;
            added.action.kind = edit.actionKind.Get();
            state.actions[action] = added;
            // The record and the list entry belong together: the other edits need both, as they
            // look up the record and then ask whether the button lists it. A new action goes to
            // the end of its event's list.
            state.items[button].actions[edit.event].push_back(action);
            data->made = action;
            message_ = kBehaviorAddedMessage;
            return;
        }
        const ActionRecord* action = findRecord(store->state().actions, edit.action);
        if (!action || !holdsAction(*record, edit.action)) return TSSetGlobalErrorCode(kFailure);
        if (edit.kind == BehaviorEdit::Delete) {
            ModelState& state = store->edit();
            EventActions& lists = state.items[button].actions;
            // Undoes both halves of Add: the UID leaves the button's lists, and then the record
            // itself goes. An event that loses its last action loses its entry too.
            for (auto& [number, list] : lists)
                list.erase(std::remove(list.begin(), list.end(), edit.action), list.end());
            eraseEmptyLists(lists);
            state.actions.erase(edit.action);
            message_ = kBehaviorDeletedMessage;
            return;
        }
        if (edit.kind == BehaviorEdit::Change) {
            // Stricter than the shared check above: the action must be listed under the very event
            // named, not just somewhere on the button.
            const auto found = record->actions.find(edit.event);
            if (found == record->actions.end() ||
                std::find(found->second.begin(), found->second.end(), edit.action) == found->second.end())
                return TSSetGlobalErrorCode(kFailure);
            // Returns without an error and without a message, so equal settings succeed and no one
            // is notified.
            if (settingsOf(*action) == edit.settings) return;
            // Must be worked out before applySettings, which overwrites the old number that this
            // compares with.
            const bool pageRenumbered = edit.settings.pageNumber != action->action.pageNumber;
            ModelState& state = store->edit();
            ActionRecord& changed = state.actions[edit.action];
            applySettings(edit.settings, changed);
            // The page a Go To Page action goes to follows its new number; a
            // number past the pages names none.
            if (pageRenumbered && changed.action.kind == kGoToPageKind) {
                const std::vector<UID> pages = state.pageOrder();
                const std::int32_t number = changed.action.pageNumber;
                // The number counts from zero: with four pages, 3 is the last page and 4 gives
                // kInvalidUID. When the number did not change this step is skipped, so changing
                // another setting leaves the stored page alone.
                changed.page = number >= 0 && static_cast<std::size_t>(number) < pages.size()
                                   ? pages[static_cast<std::size_t>(number)]
                                   : kInvalidUID;
            }
            message_ = kBehaviorChangedMessage;
            return;
        }
        if (edit.kind == BehaviorEdit::Move) {
            const auto found = record->actions.find(edit.event);
            // An event without a list counts as 0, so position 0 is then the only one accepted.
            // With three actions, 0 to 3 are accepted.
            const std::size_t count = found == record->actions.end() ? 0 : found->second.size();
            if (!knownEvent(static_cast<std::int32_t>(edit.event)) || edit.position < 0 ||
                static_cast<std::size_t>(edit.position) > count)
                return TSSetGlobalErrorCode(kFailure);
            // The suite makes the same test before it starts a command; here it keeps a command
            // from another caller from storing or announcing an unchanged order.
            if (!changesOrder(record->actions, edit)) return;
            // Built in full from the old record, then stored in one assignment, so the state is
            // not seen with the action taken out but not yet put back.
            EventActions moved = movedActions(record->actions, edit.action, edit.event, edit.position);
            eraseEmptyLists(moved);
            store->edit().items[button].actions = std::move(moved);
            message_ = kBehaviorMovedMessage;
            return;
        }
        // Only Enable gets this far, as the kinds above have all returned.
        if (action->action.enabled == edit.enable) return;  // nothing to change
        store->edit().actions[edit.action].action.enabled = edit.enable;
        message_ = kBehaviorEnabledMessage;
    }

    void DoNotify() override {
        // message_ is set only where something was stored, so a command that failed or found
        // nothing to change tells the subject nothing.
        if (message_ == MessageID()) return;
        InterfacePtr<ISubject> subject(
            static_cast<ISubject*>(GetTarget()->Instantiate(kRootUID, kSubjectIID)));
        if (subject) subject->ModelChange(message_, kBehaviorSuiteIID, this);
    }

    TSString CreateName() override {
        InterfacePtr<IBehaviorEditData> data(Boss(), IBehaviorEditData::kDefaultIID);
        static constexpr const wchar_t* kNames[] = {L"Add Action", L"Enable Action", L"Delete Action",
                                                    L"Move Action", L"Change Action"};
        // Indexed by the kind's value, so a new kind needs its name at the same place in the list.
        // Without edit data the first name is used.
        return TSString(data ? kNames[data->edit.kind] : kNames[0]);
    }

private:
    MessageID message_;
};

// Answers the command's result; the UID it made goes to `made`.
ErrorCode runBehaviorEdit(const SelectedItem& button, const BehaviorEdit& edit, UID* made) {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(kBehaviorCmdBoss));
    InterfacePtr<IBehaviorEditData> data(command, IBehaviorEditData::kDefaultIID);
    if (!command || !data) return kFailure;
    // The whole edit must be in place before the command is processed, because Do reads it from
    // the boss.
    data->edit = edit;
    command->SetTarget(button.database);
    command->SetItemList(&button.uid, 1);
    // An error that was already pending is returned and left standing. Going on would risk wiping
    // it below, where the code is reset after the command's own failure.
    if (TSGetGlobalErrorCode() != kSuccess) return TSGetGlobalErrorCode();
    const ErrorCode result = CmdUtils::ProcessCommand(command.get());
    // The command's `made` is read only after success, and only Add fills it in.
    if (made) *made = result == kSuccess ? data->made : kInvalidUID;
    // A failed command changed nothing: the user's next change is not refused for it.
    if (result != kSuccess) TSSetGlobalErrorCode(kSuccess);
    return result;
}

// --- The suite ---------------------------------------------------------------

class BehaviorSuite final : public CTSUnknown<IBehaviorSuite> {
public:
    using CTSUnknown::CTSUnknown;

    // Editing needs exactly one selected button; the other methods ask for it again at each call,
    // so none depends on an earlier answer.
    bool16 CanEditBehaviors() override { return soleSelectedButton() ? kTrue : kFalse; }
    bool16 AcceptsEvent(IEventInfo* event) override {
        return event && soleSelectedButton() && knownEvent(event->GetEventNumber()) ? kTrue : kFalse;
    }
    std::int32_t CountBehaviors(std::int32_t event) override {
        const std::vector<UID>* list = actionsOf(event);
        return list ? static_cast<std::int32_t>(list->size()) : 0;
    }
    UID GetNthBehavior(std::int32_t event, std::int32_t index) override {
        const std::vector<UID>* list = actionsOf(event);
        return list && index >= 0 && static_cast<std::size_t>(index) < list->size()
                   ? (*list)[static_cast<std::size_t>(index)]
                   : kInvalidUID;
    }
    ErrorCode AddBehaviorOfKind(std::int32_t event, ITSUnknown* kindProvider, UID* made) override {
        // Cleared first, so that every early return below leaves the caller with kInvalidUID.
        if (made) *made = kInvalidUID;
        const auto button = soleSelectedButton();
        // The provider of a kind is recognised by its behaviour data, which says which kind to
        // add; an object without that data is refused.
        const InterfacePtr<IBehaviorData> kind(kindProvider, kBehaviorDataIID);
        if (!button || !kind || !knownEvent(event)) return kFailure;
        BehaviorEdit edit;
        edit.event = static_cast<std::uint32_t>(event);
        edit.actionKind = kind->GetKind();
        if (!knownKind(edit.actionKind)) return kFailure;
        return runBehaviorEdit(*button, edit, made);
    }
    // Does not check the action itself: an unknown one, or one on another button, is refused by
    // the command and comes back as its failure.
    ErrorCode EnableBehavior(UID action, bool16 enable) override {
        const auto button = soleSelectedButton();
        if (!button) return kFailure;
        BehaviorEdit edit;
        edit.kind = BehaviorEdit::Enable;
        edit.action = action;
        edit.enable = enable != kFalse;
        return runBehaviorEdit(*button, edit, nullptr);
    }
    ErrorCode DeleteBehavior(UID action) override {
        const auto button = soleSelectedButton();
        if (!button) return kFailure;
        BehaviorEdit edit;
        edit.kind = BehaviorEdit::Delete;
        edit.action = action;
        return runBehaviorEdit(*button, edit, nullptr);
    }
    ErrorCode MoveBehavior(UID action, std::int32_t event, std::int32_t position) override {
        const auto button = soleSelectedButton();
        if (!button || !knownEvent(event)) return kFailure;
        BehaviorEdit edit;
        edit.kind = BehaviorEdit::Move;
        edit.action = action;
        edit.event = static_cast<std::uint32_t>(event);
        // Only a valid move is tested for being unchanged. An action that is not on the button or
        // a position out of range skips the shortcut and goes to the command, which refuses it;
        // the range test also comes before changesOrder, which needs a position that is not
        // negative.
        edit.position = position;
        // An unchanged order is no step to undo.
        if (holdsAction(*button->record, action) && position >= 0 &&
            position <= CountBehaviors(event) && !changesOrder(button->record->actions, edit))
            return kSuccess;
        return runBehaviorEdit(*button, edit, nullptr);
    }

    IDataBase* GetAllBehaviors(BehaviorMap* actions) override {
        // Emptied before the button is looked for, so without one the caller gets null and an
        // empty map. `actions` may be null when only the database is wanted.
        if (actions) actions->clear();
        const auto button = soleSelectedButton();
        if (!button) return nullptr;
        if (actions)
            for (const auto& [event, list] : button->record->actions)
                for (const UID action : list) actions->emplace(static_cast<std::int32_t>(event), action);
        return button->database;
    }
    ErrorCode ChangeBehavior(std::int32_t event, UID action, IBehaviorData* settings) override {
        const auto button = soleSelectedButton();
        BehaviorEdit edit;
        // GetSettings writes straight into the edit, so the settings are already in it for the
        // comparison and the command below.
        if (!button || !settings || event < 0 || !settings->GetSettings(&edit.settings)) return kFailure;
        const std::vector<UID>* list = actionsOf(event);
        // Checked under the named event, as the command does, so the shortcut for unchanged
        // settings cannot report success for an action that is not there.
        if (!list || std::find(list->begin(), list->end(), action) == list->end()) return kFailure;
        const ActionRecord* held = findRecord(button->store->state().actions, action);
        // Unchanged settings are no step to undo.
        if (held && settingsOf(*held) == edit.settings) return kSuccess;
        edit.kind = BehaviorEdit::Change;
        edit.event = static_cast<std::uint32_t>(event);
        edit.action = action;
        return runBehaviorEdit(*button, edit, nullptr);
    }

private:
    // The list belongs to the document's state, not to the selection object, so the pointer
    // outlives this call. Use it at once and do not keep it across a command, which may change or
    // remove the list. Null means no button, a negative event or an event without actions.
    static const std::vector<UID>* actionsOf(std::int32_t event) {
        const auto button = soleSelectedButton();
        if (!button || event < 0) return nullptr;
        const auto found = button->record->actions.find(static_cast<std::uint32_t>(event));
        return found == button->record->actions.end() ? nullptr : &found->second;
    }
};

}  // namespace

bool registerBehaviorParts() {
    bool registered =
        registerPart<BehaviorSuite>(kBehaviorSuiteImpl) && registerPart<EventInfo>(kEventInfoImpl) &&
        registerPart<Provider<kBehaviorEventService.Get()>>(kEventProviderImpl) &&
        registerPart<Provider<kBehaviorKindService.Get()>>(kKindProviderImpl) &&
        registerPart<BehaviorEditData>(kBehaviorEditDataImpl) &&
        registerPart<BehaviorCommand>(kBehaviorCommandImpl) &&
        defineClass(kBehaviorCmdBoss,
                    {{kCommandIID, kBehaviorCommandImpl}, {kBehaviorEditDataIID, kBehaviorEditDataImpl}}) &&
        defineClass(kLayoutViewBoss, {{kBehaviorSuiteIID, kBehaviorSuiteImpl}});
    // All of these classes get the same two implementations and differ only in number, which
    // eventOfProvider turns back into the table index. The numbering here and there must stay the
    // same. The loop ends at the first failure.
    for (std::uint32_t index = 0; registered && index < kEventCount; ++index)
        registered =
            defineClass(ClassID(kFirstEventProviderClass + index),
                        {{kServiceProviderIID, kEventProviderImpl}, {kEventInfoIID, kEventInfoImpl}});
    // Each action class is the provider of its own kind.
    for (std::uint32_t kind = kFirstActionKind; registered && kind <= kLastActionKind; ++kind)
        registered = defineClass(ActionClassOf(ClassID(kind)), {{kServiceProviderIID, kKindProviderImpl}});
    return registered;
}

}  // namespace model
