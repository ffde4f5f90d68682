// Assignments: a document's list of them, each one's members and their
// stories, the host's assignment utilities, and the commands that make an
// assignment, add and remove its stories and mark it updated. The commands
// tell the document's subject under the assignment protocol, with their own
// class as the change.
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "TextConversion.h"
#include "WorkflowFrameIDs.h"
#include "lintel/CommandData.h"
#include "lintel/ErrorUtils.h"
#include "lintel/IAssignments.h"
#include "lintel/ICommand.h"
#include "lintel/ICommandState.h"
#include "lintel/ISubject.h"

#include <algorithm>

namespace model {
namespace {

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
        return index >= 0 && index < GetAssignmentCount() ? content()->assignmentOrder[static_cast<std::size_t>(index)]
                                                         : kInvalidUID;
    }
};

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
    std::int32_t GetUpdateCount() const override {
        const AssignmentRecord* record = assignmentOf(content(), uid());
        return record ? record->updates : 0;
    }
};

class AssignmentMembers final : public ModelPart<IAssignmentMembers> {
public:
    using ModelPart::ModelPart;
    UIDRef GetStoryRef(UID member) const override {
        const AssignmentRecord* record = assignmentOf(content(), uid());
        const bool held = record && std::find(record->stories.begin(), record->stories.end(), member) !=
                                        record->stories.end();
        return {database(), held && content()->story(member) ? member : kInvalidUID};
    }
};

class AssignmentUtils final : public CTSUnknown<IAssignmentUtils> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 IsDocumentInAssignment(const UIDRef& document) const override {
        DocumentStore* store = storeOf(document.database);
        return store && !store->state().assignmentOrder.empty() ? kTrue : kFalse;
    }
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

class AssignmentCommand final : public Command {
public:
    using Command::Command;

    void DoCommand() override {
        Command::DoCommand();
        done_ = TSGetGlobalErrorCode() == kSuccess;
    }
    bool done() const { return done_; }

protected:
    void Do() override {
        const InterfacePtr<IBoss> boss(Boss(), kBossIID);
        store_ = storeOf(GetTarget());
        if (!boss || !store_) return fail();
        command_ = boss->GetClass();
        if (command_ == kNewAssignmentCmdBoss) return make();
        const UID assignment = GetItem(0);
        const AssignmentRecord* record = assignmentOf(&store_->state(), assignment);
        if (GetItemCount() != 1 || !record) return fail();
        AssignmentRecord changed = *record;
        if (command_ == kUpdateAssignmentCmdBoss) {
            ++changed.updates;
        } else {
            const InterfacePtr<IUIDListData> stories(Boss(), kUIDListDataIID);
            if (!stories || stories->Length() == 0) return fail();
            for (std::int32_t i = 0; i < stories->Length(); ++i) {
                const UID story = stories->At(i);
                if (!store_->state().story(story)) return fail();
                const auto at = std::find(changed.stories.begin(), changed.stories.end(), story);
                if (command_ == kAddToAssignmentCmdBoss && at == changed.stories.end()) changed.stories.push_back(story);
                if (command_ == kRemoveFromAssignmentCmdBoss && at != changed.stories.end()) changed.stories.erase(at);
            }
        }
        store_->edit().assignments[assignment] = std::move(changed);
        changed_ = assignment;
    }

    void DoNotify() override {
        if (changed_ == kInvalidUID) return;
        const InterfacePtr<ISubject> subject(
            static_cast<ISubject*>(GetTarget()->Instantiate(kRootUID, kSubjectIID)));
        SetItemList(&changed_, 1);
        if (subject) subject->ModelChange(MessageID(command_.Get()), kAssignmentProtocol, this);
    }

    TSString CreateName() override { return TSString(L"Assignment"); }

private:
    void fail() { TSSetGlobalErrorCode(kFailure); }

    void make() {
        const InterfacePtr<IStringData> name(Boss(), kStringDataIID);
        const InterfacePtr<IUIDData> made(Boss(), kUIDDataIID);
        const TSString text = name ? name->Get() : TSString();
        if (!made || text.IsWhiteSpace()) return fail();
        const InterfacePtr<ITSUnknown> boss(CreateObject(GetTarget(), kAssignmentBoss, kBossIID));
        const UID uid = boss ? GetTarget()->GetUID(boss.get()) : kInvalidUID;
        if (uid == kInvalidUID) return fail();
        ModelState& state = store_->edit();
        state.assignments[uid] = AssignmentRecord{utf16Of(text), {}, 0};
        state.assignmentOrder.push_back(uid);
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
        return command && static_cast<const AssignmentCommand*>(command.get())->done() ? kFalse : kTrue;
    }
};

}  // namespace

bool registerAssignmentParts() {
    if (!registerPart<AssignmentData>(kAssignmentDataImpl) || !registerPart<AssignmentList>(kAssignmentListImpl) ||
        !registerPart<AssignmentMembers>(kAssignmentMembersImpl) ||
        !registerPart<AssignmentUtils>(kAssignmentUtilsImpl) ||
        !registerPart<AssignmentCommand>(kAssignmentCommandImpl) ||
        !registerPart<AssignmentCommandState>(kAssignmentCommandStateImpl))
        return false;
    const PairList command{{kCommandIID, kAssignmentCommandImpl},
                           {kCommandStateIID, kAssignmentCommandStateImpl},
                           {kUIDListDataIID, kUIDListDataImpl}};
    PairList making = command;
    making.push_back({kStringDataIID, kStringDataImpl});
    making.push_back({kUIDDataIID, kUIDDataImpl});
    return defineClass(kDocumentBoss, {{kAssignmentDataIID, kAssignmentDataImpl}}) &&
           defineClass(kAssignmentBoss, {{kAssignmentListIID, kAssignmentListImpl},
                                         {kAssignmentMembersIID, kAssignmentMembersImpl}}) &&
           defineClass(kUtilsBoss, {{kAssignmentUtilsIID, kAssignmentUtilsImpl}}) &&
           defineClass(kNewAssignmentCmdBoss, making) && defineClass(kAddToAssignmentCmdBoss, command) &&
           defineClass(kRemoveFromAssignmentCmdBoss, command) && defineClass(kUpdateAssignmentCmdBoss, command);
}

}  // namespace model
