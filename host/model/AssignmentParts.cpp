// Assignments: a document's list of them, each one's members and their
// stories, the host's assignment utilities, and the commands that make an
// assignment, add and remove its stories and mark it updated. The commands
// tell the document's subject under the assignment protocol, with their own
// class as the change.
//
// The host's assignment panel (on the session) is its own, shown by no
// plug-in view: its open state and selection are kept here, where the menu
// actions of a workflow plug-in read them, and the assignment story
// utilities act on the stories of its selected members through the bridge.
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "TextConversion.h"
#include "WorkflowFrameIDs.h"
#include "WorkflowUIIDs.h"
#include "lintel/CommandData.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IAssignmentStories.h"
#include "lintel/IAssignments.h"
#include "lintel/ICommand.h"
#include "lintel/ICommandState.h"
#include "lintel/IScrivletBridgeSuite.h"
#include "lintel/ISession.h"
#include "lintel/ISubject.h"
#include "lintel/inspect/ModelControl.h"
#include "lintel/inspect/WorkflowRecords.h"
#include "trellis/IActionComponent.h"

#include <algorithm>
#include <map>
#include <vector>

namespace model {
namespace {

// A null state counts as holding no record, so the parts below can hand in content() unchecked.
// The result points into the state's own records; the command copies it before editing.
const AssignmentRecord* assignmentOf(const ModelState* state, UID uid) {
    return state ? findRecord(state->assignments, uid) : nullptr;
}

// On the document's root.
class AssignmentData final : public ModelPart<IAssignmentData> {
public:
    using ModelPart::ModelPart;
    std::int32_t GetAssignmentCount() const override {
        return content() ? static_cast<std::int32_t>(content()->assignmentOrder.size()) : 0;
    }
    UID GetNthAssignment(std::int32_t index) const override {
        // GetAssignmentCount answers 0 without content, so the range check also keeps content()
        // from being dereferenced when null. With two assignments, indexes 0 and 1 answer and 2 or
        // -1 gives kInvalidUID.
        return index >= 0 && index < GetAssignmentCount() ? content()->assignmentOrder[static_cast<std::size_t>(index)]
                                                         : kInvalidUID;
    }
};

// Holds nothing itself: each getter looks the record up again by the object's own UID, so it shows
// what the last command stored, and a UID without a record answers as empty.
class AssignmentList final : public ModelPart<IAssignmentList> {
public:
    using ModelPart::ModelPart;
    TSString GetName() const override {
        const AssignmentRecord* record = assignmentOf(content(), uid());
        return record ? hostText(record->name) : TSString();
    }
    std::int32_t GetMemberCount() const override {
        const AssignmentRecord* record = assignmentOf(content(), uid());
        return record ? static_cast<std::int32_t>(record->stories.size()) : 0;
    }
    UID GetNthMember(std::int32_t index) const override {
        const AssignmentRecord* record = assignmentOf(content(), uid());
        return record && index >= 0 && static_cast<std::size_t>(index) < record->stories.size()
                   ? record->stories[static_cast<std::size_t>(index)]
                   : kInvalidUID;
    }
    // Starts at 0 when make() stores the record and goes up by one with each update command;
    // adding or removing stories leaves it alone.
    std::int32_t GetUpdateCount() const override {
        const AssignmentRecord* record = assignmentOf(content(), uid());
        return record ? record->updates : 0;
    }
};

class AssignmentMembers final : public ModelPart<IAssignmentMembers> {
public:
    using ModelPart::ModelPart;
    // A member's UID is the story's own UID, so the lookup is a check rather than a translation:
    // the assignment must list it and the document must still have the story. Otherwise the ref
    // keeps the database but carries kInvalidUID, which memberStory takes as "look in the next
    // assignment".
    UIDRef GetStoryRef(UID member) const override {
        const AssignmentRecord* record = assignmentOf(content(), uid());
        const bool held = record && std::find(record->stories.begin(), record->stories.end(), member) !=
                                        record->stories.end();
        // `held` is tested first because it is true only with a record, and a record is found only
        // with content, so content() is not null where it is dereferenced.
        return {database(), held && content()->story(member) ? member : kInvalidUID};
    }
};

class AssignmentUtils final : public CTSUnknown<IAssignmentUtils> {
public:
    using CTSUnknown::CTSUnknown;
    // Decided by the document alone: one listed assignment is enough, and the UID in the ref is
    // not read.
    bool16 IsDocumentInAssignment(const UIDRef& document) const override {
        DocumentStore* store = storeOf(document.database);
        return store && !store->state().assignmentOrder.empty() ? kTrue : kFalse;
    }
    // Searches in the document's order and stops at the first hit. The add command does not look
    // at other assignments, so two may list the same story; if the first and third do, the first
    // is the answer.
    UID GetStoryAssignment(const UIDRef& story) const override {
        DocumentStore* store = storeOf(story.database);
        if (!store || !store->state().story(story.uid)) return kInvalidUID;
        for (const UID assignment : store->state().assignmentOrder) {
            const AssignmentRecord* record = assignmentOf(&store->state(), assignment);
            if (record && std::find(record->stories.begin(), record->stories.end(), story.uid) != record->stories.end())
                return assignment;
        }
        return kInvalidUID;
    }
};

// One implementation serves four command classes and tells them apart by the class of its boss. Do
// stores the change and notes the assignment in changed_, which DoNotify then tells the subject
// about.
class AssignmentCommand final : public Command {
public:
    using Command::Command;

    void DoCommand() override {
        Command::DoCommand();
        // Do returns nothing and reports failure only through the global error code, so success is
        // read from there, after the base class has run the command.
        done_ = TSGetGlobalErrorCode() == kSuccess;
    }
    bool done() const { return done_; }

protected:
    void Do() override {
        const InterfacePtr<IBoss> boss(Boss(), kBossIID);
        store_ = storeOf(GetTarget());
        if (!boss || !store_) return fail();
        command_ = boss->GetClass();
        // A new assignment has no item to name yet, so this case must leave before the check below
        // that demands one.
        if (command_ == kNewAssignmentCmdBoss) return make();
        const UID assignment = GetItem(0);
        const AssignmentRecord* record = assignmentOf(&store_->state(), assignment);
        // Exactly one item is taken, and it must be an assignment with a record in this document.
        // The stories travel separately, in the UID list on the same boss.
        if (GetItemCount() != 1 || !record) return fail();
        // All work is done on a copy, stored only at the end. If the list holds a good story and
        // then an unknown one, the good one has gone into the copy alone, and the failure leaves
        // the document as it was.
        AssignmentRecord changed = *record;
        if (command_ == kUpdateAssignmentCmdBoss) {
            ++changed.updates;
        } else {
            const InterfacePtr<IUIDListData> stories(Boss(), kUIDListDataIID);
            // An empty list is a failure, not a command that does nothing.
            if (!stories || stories->Length() == 0) return fail();
            for (std::int32_t i = 0; i < stories->Length(); ++i) {
                const UID story = stories->At(i);
                // This holds for removal too: a story the document no longer has cannot be named,
                // even if the assignment still lists it.
                if (!store_->state().story(story)) return fail();
                // The search is repeated for each story because push_back and erase can invalidate
                // iterators from the pass before.
                const auto at = std::find(changed.stories.begin(), changed.stories.end(), story);
                // Stories already listed are skipped, which keeps the list free of duplicates and
                // its order stable: adding 7, 9, 9 to {5, 7} gives {5, 7, 9}. Removing one that is
                // not listed is likewise passed over without an error.
                if (command_ == kAddToAssignmentCmdBoss && at == changed.stories.end()) changed.stories.push_back(story);
                if (command_ == kRemoveFromAssignmentCmdBoss && at != changed.stories.end()) changed.stories.erase(at);
            }
        }
        // Reached even when every story was skipped, so such a command still stores the record and
        // tells the subject.
        store_->edit().assignments[assignment] = std::move(changed);
        changed_ = assignment;
    }

    void DoNotify() override {
        // Do sets changed_ only after the record is stored, so a command that failed has nothing
        // to tell.
        if (changed_ == kInvalidUID) return;
        const InterfacePtr<ISubject> subject(
            static_cast<ISubject*>(GetTarget()->Instantiate(kRootUID, kSubjectIID)));
        // The items are set before the subject is told, so an observer that reads them from the
        // command finds the assignment, including one just made, which was not among the items at
        // the start.
        SetItemList(&changed_, 1);
        // The message is the number of the command's class, so an observer can tell making,
        // adding, removing and updating apart without asking the command.
        if (subject) subject->ModelChange(MessageID(command_.Get()), kAssignmentProtocol, this);
    }

    TSString CreateName() override { return TSString(L"Assignment"); }

private:
    void fail() { TSSetGlobalErrorCode(kFailure); }

    // Everything the caller supplies is checked before CreateObject, so a blank name or a missing
    // place for the result leaves no object behind in the document.
    void make() {
        const InterfacePtr<IStringData> name(Boss(), kStringDataIID);
        const InterfacePtr<IUIDData> made(Boss(), kUIDDataIID);
        const TSString text = name ? name->Get() : TSString();
        if (!made || text.IsWhiteSpace()) return fail();
        const InterfacePtr<ITSUnknown> boss(CreateObject(GetTarget(), kAssignmentBoss, kBossIID));
        // The object's UID becomes the key of its record; that is how AssignmentList and
        // AssignmentMembers on the same object find their data.
        const UID uid = boss ? GetTarget()->GetUID(boss.get()) : kInvalidUID;
        if (uid == kInvalidUID) return fail();
        ModelState& state = store_->edit();
        state.assignments[uid] = AssignmentRecord{utf16Of(text), {}, 0};
        // The map and the order list must be written together: enumeration and GetStoryAssignment
        // walk only the order list, so a record missing from it would not be reached.
        state.assignmentOrder.push_back(uid);
        // Hands the new UID back to whoever ran the command, through the UID data on the command's
        // boss.
        made->Set({GetTarget(), uid});
        changed_ = uid;
    }

    DocumentStore* store_ = nullptr;
    ClassID command_;
    UID changed_;
    bool done_ = false;
};

// Pending until the assignment command beside it on its boss is done.
class AssignmentCommandState final : public CTSUnknown<ICommandState> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 IsPending() const override {
        const InterfacePtr<ICommand> command(Boss(), kCommandIID);
        // The cast relies on registration: each boss given this state also has AssignmentCommand
        // under kCommandIID. Putting the state beside another command class would make the cast
        // invalid. Without a command the answer is pending.
        return command && static_cast<const AssignmentCommand*>(command.get())->done() ? kFalse : kTrue;
    }
};

class AssignmentPanel final : public CTSUnknown<IAssignmentPanel> {
public:
    using CTSUnknown::CTSUnknown;

    void SetOpen(bool16 open) override {
        open_ = open != kFalse;
        // A closed panel has no selection: closing drops it, SelectMembers refuses new ones while
        // closed, and reopening starts empty.
        if (!open_) clearSelection();
    }
    bool16 IsOpen() const override { return open_ ? kTrue : kFalse; }
    void SelectMembers(IDataBase* document, const UID* members, std::int32_t count) override {
        // Clearing comes before the checks, so a refused call leaves no selection rather than the
        // previous one. The UIDs are then copied as given; duplicates are dropped later, in
        // selectedStories.
        clearSelection();
        if (!open_ || !document || !members || count <= 0) return;
        database_ = document;
        members_.assign(members, members + count);
    }
    // A document that closed takes the selection with it.
    IDataBase* GetDataBase() const override {
        return database_ && LintelIsOpenDocumentDataBase(database_) ? database_ : nullptr;
    }
    std::int32_t CountSelected() const override {
        // Goes through GetDataBase, so the count falls to 0 once the document is closed, though
        // members_ still holds the old UIDs. GetSelected takes its range from here and follows
        // suit.
        return GetDataBase() ? static_cast<std::int32_t>(members_.size()) : 0;
    }
    UID GetSelected(std::int32_t index) const override {
        return index >= 0 && index < CountSelected() ? members_[static_cast<std::size_t>(index)] : kInvalidUID;
    }
    // Messages are only counted. A number not seen before starts at 0 and becomes 1.
    void Tell(std::uint32_t message) override { ++told_[message]; }
    std::int32_t countTold(std::uint32_t message) const {
        // Uses find, not the index operator, so asking about an untold message adds no entry.
        const auto found = told_.find(message);
        return found == told_.end() ? 0 : found->second;
    }

private:
    void clearSelection() {
        database_ = nullptr;
        members_.clear();
    }

    bool open_ = false;
    // Borrowed, not owned: it is checked against the open documents whenever it is read.
    IDataBase* database_ = nullptr;
    std::vector<UID> members_;
    std::map<std::uint32_t, std::int32_t> told_;
};

// Reads the panel beside it on the session.
class AssignmentPanelRecord final : public CTSUnknown<IAssignmentPanelRecord> {
public:
    using CTSUnknown::CTSUnknown;
    std::int32_t CountTold(std::uint32_t message) const override {
        const InterfacePtr<IAssignmentPanel> panel(Boss(), kAssignmentPanelIID);
        // The cast holds because registerAssignmentParts puts AssignmentPanel under this interface
        // on the session.
        return panel ? static_cast<const AssignmentPanel*>(panel.get())->countTold(message) : 0;
    }
};

InterfacePtr<IAssignmentPanel> assignmentPanel() {
    return InterfacePtr<IAssignmentPanel>(GetExecutionContextSession(), kAssignmentPanelIID);
}

// The story a member hands out, found in whichever of the document's
// assignments holds it; kInvalidUID when none does.
UID memberStory(IDataBase* document, UID member) {
    // `document` is dereferenced unchecked; selectedStories passes only a database that the panel
    // has just reported as open.
    const InterfacePtr<IAssignmentData> assignments(
        static_cast<IAssignmentData*>(document->Instantiate(kRootUID, kAssignmentDataIID)));
    for (std::int32_t i = 0; assignments && i < assignments->GetAssignmentCount(); ++i) {
        const InterfacePtr<IAssignmentMembers> members(static_cast<IAssignmentMembers*>(
            document->Instantiate(assignments->GetNthAssignment(i), kAssignmentMembersIID)));
        const UIDRef story = members ? members->GetStoryRef(member) : UIDRef{};
        if (story.uid != kInvalidUID) return story.uid;
    }
    return kInvalidUID;
}

// Maps the user's four actions to bridge operations: edit is check-out, submit is check-in, and
// revert and update keep their names. Each Can method and its action build the list from the
// selection at the moment of the call.
class AssignmentStoryUtils final : public CTSUnknown<IAssignmentStoryUtils> {
public:
    using CTSUnknown::CTSUnknown;

    bool16 CanEdit(IActiveContext* context) override { return can(context, BridgeOperation::kCheckOut); }
    bool16 CanRevert(IActiveContext* context) override { return can(context, BridgeOperation::kRevert); }
    bool16 CanSubmit(IActiveContext* context) override { return can(context, BridgeOperation::kCheckIn); }
    bool16 CanUpdate(IActiveContext* context) override { return can(context, BridgeOperation::kUpdate); }
    bool16 Edit() override { return apply(BridgeOperation::kCheckOut); }
    bool16 Revert() override { return apply(BridgeOperation::kRevert); }
    bool16 Submit() override { return apply(BridgeOperation::kCheckIn); }
    bool16 Update() override { return apply(BridgeOperation::kUpdate); }

private:
    // The bridge's model sits on the utilities beside these utilities.
    InterfacePtr<IScrivletBridgeModel> bridge() const {
        return InterfacePtr<IScrivletBridgeModel>(Boss(), kScrivletBridgeModelIID);
    }

    // The stories of the selected members of the open panel, each once, in
    // the order of the selection; members that hand out no story are passed over.
    static BridgeStoryList selectedStories() {
        BridgeStoryList stories;
        const InterfacePtr<IAssignmentPanel> panel = assignmentPanel();
        // An empty list stands for nothing to act on, whether the panel is missing, closed or
        // without an open document. Its database is then not filled in, so callers test the
        // stories first.
        if (!panel || !panel->IsOpen() || !panel->GetDataBase()) return stories;
        stories.database = panel->GetDataBase();
        for (std::int32_t i = 0; i < panel->CountSelected(); ++i) {
            const UID story = memberStory(stories.database, panel->GetSelected(i));
            if (story != kInvalidUID &&
                std::find(stories.stories.begin(), stories.stories.end(), story) == stories.stories.end())
                stories.stories.push_back(story);
        }
        return stories;
    }

    bool16 can(IActiveContext* context, BridgeOperation operation) const {
        const BridgeStoryList stories = selectedStories();
        // The selection may belong to a document other than the one the context is in; the actions
        // are then off.
        if (!context || stories.stories.empty() || context->GetContextDocument() != stories.database) return kFalse;
        const InterfacePtr<IScrivletBridgeModel> model = bridge();
        return model && model->CanApply(operation, stories) ? kTrue : kFalse;
    }

    // Takes no context, so unlike can() it does not compare documents. The bridge's error code is
    // reduced to true or false.
    bool16 apply(BridgeOperation operation) const {
        const BridgeStoryList stories = selectedStories();
        const InterfacePtr<IScrivletBridgeModel> model = bridge();
        return model && !stories.stories.empty() && model->Apply(operation, stories) == kSuccess ? kTrue : kFalse;
    }
};

}  // namespace

bool registerAssignmentParts() {
    if (!registerPart<AssignmentData>(kAssignmentDataImpl) || !registerPart<AssignmentList>(kAssignmentListImpl) ||
        !registerPart<AssignmentMembers>(kAssignmentMembersImpl) ||
        !registerPart<AssignmentUtils>(kAssignmentUtilsImpl) ||
        !registerPart<AssignmentCommand>(kAssignmentCommandImpl) ||
        !registerPart<AssignmentCommandState>(kAssignmentCommandStateImpl) ||
        !registerPart<AssignmentPanel>(kAssignmentPanelImpl) ||
        !registerPart<AssignmentPanelRecord>(kAssignmentPanelRecordImpl) ||
        !registerPart<AssignmentStoryUtils>(kAssignmentStoryUtilsImpl))
        return false;
    // Shared by add, remove and update. Update gets the UID list as well but does not read it.
    const PairList command{{kCommandIID, kAssignmentCommandImpl},
                           {kCommandStateIID, kAssignmentCommandStateImpl},
                           {kUIDListDataIID, kUIDListDataImpl}};
    // Making an assignment also needs its name as input and a place for the new UID; without the
    // latter make() fails.
    PairList making = command;
    making.push_back({kStringDataIID, kStringDataImpl});
    making.push_back({kUIDDataIID, kUIDDataImpl});
    return defineClass(kDocumentBoss, {{kAssignmentDataIID, kAssignmentDataImpl}}) &&
           defineClass(kAssignmentBoss, {{kAssignmentListIID, kAssignmentListImpl},
                                         {kAssignmentMembersIID, kAssignmentMembersImpl}}) &&
           defineClass(kUtilsBoss, {{kAssignmentUtilsIID, kAssignmentUtilsImpl},
                                    {kAssignmentStoryUtilsIID, kAssignmentStoryUtilsImpl}}) &&
           defineClass(kSessionBoss, {{kAssignmentPanelIID, kAssignmentPanelImpl},
                                      {IAssignmentPanelRecord::kDefaultIID, kAssignmentPanelRecordImpl}}) &&
           defineClass(kNewAssignmentCmdBoss, making) && defineClass(kAddToAssignmentCmdBoss, command) &&
           defineClass(kRemoveFromAssignmentCmdBoss, command) && defineClass(kUpdateAssignmentCmdBoss, command);
}

}  // namespace model
