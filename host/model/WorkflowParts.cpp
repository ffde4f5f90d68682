// The editorial workflow's interfaces: on a managed story's link (its file's
// resource and lock), on stories, on documents, the utilities and the
// session's workflow manager. Answers come from the document's workflow
// records and from the story files and locks on disk, read anew each time.
#include "ModelIDs.h"
#include "ModelPart.h"
#include "ModelRegistration.h"
#include "TextConversion.h"
#include "WorkflowModel.h"
#include "lintel/CommandData.h"
#include "lintel/CreateObject.h"
#include "lintel/IWorkflow.h"
#include "lintel/IWorkflowUI.h"
#include "lintel/inspect/WorkflowFiles.h"
#include "lintel/inspect/WorkflowRecords.h"

#include <algorithm>

namespace model {
namespace {

namespace files = workflow_files;

// Gives a read-only view; changes go through the store's edit() instead. The utilities below turn
// a null into false, 0 or no object.
const ModelState* stateOf(IDataBase* database) {
    DocumentStore* store = storeOf(database);
    return store ? &store->state() : nullptr;
}

// Parts that sit on a story link: the story link's record and its story.
template <class I>
class StoryLinkPart : public ModelPart<I> {
public:
    using ModelPart<I>::ModelPart;

protected:
    // Looked up anew on each call, so an undone story takes effect at once. A result that is not
    // null also proves that content() is not null, which the parts below rely on when they write
    // *content() after testing link().
    const LinkRecord* link() const {
        const ModelState* state = this->content();
        return state ? storyLinkRecord(*state, this->uid()) : nullptr;
    }
    // Empty for a link that is no story link. The parts below test link() first, so they never ask
    // the disk about an empty path.
    std::wstring file() const {
        const LinkRecord* record = link();
        return record ? storyFileOf(*record) : std::wstring();
    }
    UID story() const {
        const LinkRecord* record = link();
        return record ? record->item : kInvalidUID;
    }
    // The story's record to change; null when the link's story is not managed.
    WorkflowRecord* editRecord() {
        DocumentStore* found = this->store();
        const UID managed = story();
        // Checked before edit(), because indexing the workflow map would otherwise add an empty
        // record under an unmanaged or invalid UID.
        if (!found || managed == kInvalidUID) return nullptr;
        return &found->edit().workflow[managed];
    }
};

class LinkResourceState final : public StoryLinkPart<ILinkResourceState> {
public:
    using StoryLinkPart::StoryLinkPart;
    std::int32_t GetState() const override {
        // Missing is said only of a story link whose file is gone from disk. A link without a
        // managed story answers normal, as it has no file to miss.
        return link() && !files::fileExists(file()) ? kResourceMissing : kResourceNormal;
    }
};

class LockInfo final : public StoryLinkPart<ILockInfo> {
public:
    using StoryLinkPart::StoryLinkPart;
    // The same id is what WorkflowManager::QueryUIObject compares with, so a link that answers 0
    // here gets no user-interface object there.
    std::uint32_t GetManagerID() const override { return link() ? kWorkflowManagerID : 0; }
};

// Shared by LockState and LockOwner, so both know the same three keys. Returns false without
// touching value when there is no lock or the key is another one; true with an empty value means
// the lock is there but that field is blank.
bool lockValue(const files::Lock& lock, std::uint32_t key, std::wstring& value) {
    if (!lock.present) return false;
    if (key == kLockUserKey)
        value = lock.user;
    else if (key == kLockApplicationKey)
        value = lock.application;
    else if (key == kLockDocumentKey)
        value = lock.document;
    else
        return false;
    return true;
}

class LockState final : public StoryLinkPart<ILockState> {
public:
    using StoryLinkPart::StoryLinkPart;
    // The state the model last noted, which may lag behind the lock file until StoryChanged or
    // SetState updates it. A link answers only for its own story and gives 0 for any other UID.
    std::int32_t GetRecordedState(UID asked) const override {
        const WorkflowRecord* record =
            link() && asked == story() ? managedRecord(*content(), asked) : nullptr;
        return record ? record->recordedState : 0;
    }
    // Reads the lock file at the time of the call, unlike GetRecordedState. The second argument
    // has no effect on the answer.
    std::int32_t GetCurrentState(UID asked, std::int32_t) const override {
        return link() && asked == story() ? currentLockState(*content(), asked) : 0;
    }
    bool16 GetProperty(std::uint32_t key, TSString* value) const override {
        std::wstring text;
        if (!link() || !lockValue(files::readLock(file()), key, text)) return false;
        // A null value is allowed: the caller then learns only whether the property exists.
        if (value) *value = TSString(text.c_str());
        return true;
    }
};

class LockOwner final : public StoryLinkPart<ILockOwner> {
public:
    using StoryLinkPart::StoryLinkPart;
    bool16 HasOwner() const override { return link() && files::readLock(file()).present; }
    // An empty string can mean no lock, an unknown key or a blank field; HasOwner tells whether
    // there is a lock at all.
    TSString GetValue(std::uint32_t key) const override {
        std::wstring text;
        return link() && lockValue(files::readLock(file()), key, text) ? TSString(text.c_str()) : TSString();
    }
};

class LockOwnerNotice final : public StoryLinkPart<ILockOwnerNotice> {
public:
    using StoryLinkPart::StoryLinkPart;
    // Only counts the notice: the owner is tested for null but not read, and the last argument is
    // not used. On a link without a managed story an invalid UID passes the first test, but
    // editRecord then returns null and nothing is counted.
    void OwnerChanged(ILockOwner* owner, UID changed, std::int32_t) override {
        if (!owner || changed != story()) return;
        if (WorkflowRecord* record = editRecord()) ++record->ownerNotices;
    }
};

class LockOwnerNoticeRecord final : public StoryLinkPart<ILockOwnerNoticeRecord> {
public:
    using StoryLinkPart::StoryLinkPart;
    // Reads back the count that OwnerChanged raises. Both parts sit on the same link and meet in
    // the story's workflow record, not in each other.
    std::int32_t GetNoticeCount() const override {
        const WorkflowRecord* record = link() ? managedRecord(*content(), story()) : nullptr;
        return record ? record->ownerNotices : 0;
    }
};

// The owner record's yes/no: the links were refreshed for the missing file.
class LockOwnerFlag final : public StoryLinkPart<IBoolData> {
public:
    using StoryLinkPart::StoryLinkPart;
    bool16 Get() const override {
        const WorkflowRecord* record = link() ? managedRecord(*content(), story()) : nullptr;
        return record && record->refreshedMissing;
    }
    void Set(bool16 value) override {
        // An unchanged value returns before editRecord, so the store's edit() is not called for
        // nothing. Without a managed story Get() is false, and setting true is stopped by the null
        // record.
        if (Get() == static_cast<bool>(value)) return;
        if (WorkflowRecord* record = editRecord()) record->refreshedMissing = value;
    }
};

// Parts on a story: nothing for a story that is not managed.
template <class I>
class ManagedStoryPart : public ModelPart<I> {
public:
    using ModelPart<I>::ModelPart;

protected:
    // Here the part's own UID is the story, so no link is involved, unlike in StoryLinkPart.
    const WorkflowRecord* record() const {
        const ModelState* state = this->content();
        return state ? managedRecord(*state, this->uid()) : nullptr;
    }
    WorkflowRecord* editRecord() {
        DocumentStore* found = this->store();
        // record() is tested first for the sake of the indexing: on an unmanaged story it would
        // create a workflow record and so make the story count as managed.
        return record() && found ? &found->edit().workflow[this->uid()] : nullptr;
    }
};

class BridgeStatus final : public ManagedStoryPart<IBridgeStatus> {
public:
    using ManagedStoryPart::ManagedStoryPart;
    bool16 IsMarked() const override { return record() && record()->marked; }
    void SetMarked(bool16 marked) override {
        if (IsMarked() == static_cast<bool>(marked)) return;
        if (WorkflowRecord* changed = editRecord()) changed->marked = marked;
    }
};

class BridgeState final : public ManagedStoryPart<IBridgeState> {
public:
    using ManagedStoryPart::ManagedStoryPart;
    // The same field that LockState::GetRecordedState reads from the link's side, so a SetState
    // here shows there at once.
    std::int32_t GetState() const override { return record() ? record()->recordedState : 0; }
    void SetState(std::int32_t state) override {
        if (!record() || record()->recordedState == state) return;
        if (WorkflowRecord* changed = editRecord()) changed->recordedState = state;
    }
};

class DocumentWorkflowFlag final : public ModelPart<IDocumentWorkflowFlag> {
public:
    using ModelPart::ModelPart;
    bool16 Get() const override { return content() && content()->workflowBusy; }
    void Set(bool16 value) override {
        // This flag belongs to the whole document and needs no managed story. The store is tested
        // as well, because Get() also answers false when there is no content, and setting true
        // would then go on to edit().
        if (Get() == static_cast<bool>(value) || !store()) return;
        store()->edit().workflowBusy = value;
    }
};

// The managed stories that still live (an undone story leaves the list).
std::vector<UID> managedStories(const ModelState& state) {
    // Keeps the order in which makeManagedStory added the stories. A record that no longer answers
    // is skipped rather than removed from managedOrder, so a story that comes back regains its old
    // place.
    std::vector<UID> stories;
    for (const UID story : state.managedOrder) {
        if (managedRecord(state, story)) stories.push_back(story);
    }
    return stories;
}

// Returns how many there are, not how many were written, so a caller can pass null first to learn
// the size. With three UIDs and a capacity of 2, two are written and 3 is returned; a capacity of
// 0 or less writes none.
std::int32_t copyOut(const std::vector<UID>& uids, UID* out, std::int32_t capacity) {
    for (std::size_t i = 0; out && i < uids.size() && static_cast<std::int32_t>(i) < capacity; ++i)
        out[i] = uids[i];
    return static_cast<std::int32_t>(uids.size());
}

class DocumentWorkflowList final : public ModelPart<IDocumentWorkflowList> {
public:
    using ModelPart::ModelPart;
    std::int32_t Length() const override {
        return content() ? static_cast<std::int32_t>(managedStories(*content()).size()) : 0;
    }
    // The list is built again for each call, so an index holds only until the managed stories
    // change. With two stories, 0 and 1 are valid, and 2 or -1 gives kInvalidUID.
    UID At(std::int32_t index) const override {
        if (!content() || index < 0) return kInvalidUID;
        const std::vector<UID> stories = managedStories(*content());
        return index < static_cast<std::int32_t>(stories.size()) ? stories[static_cast<std::size_t>(index)]
                                                                 : kInvalidUID;
    }
};

class WorkflowUtils final : public CTSUnknown<IWorkflowUtils> {
public:
    using CTSUnknown::CTSUnknown;
    bool16 IsManaged(const UIDRef& story) const override {
        const ModelState* state = stateOf(story.database);
        return state && managedRecord(*state, story.uid);
    }
    std::int32_t GetManagedStoryLinks(IDataBase* document, UID* links, std::int32_t capacity) const override {
        const ModelState* state = stateOf(document);
        if (!state) return 0;
        std::vector<UID> found;
        // The at() cannot miss, since managedStories lets through only stories with a record. The
        // links come in the order of GetManagedStories, so equal positions in the two answers
        // belong together.
        for (const UID story : managedStories(*state)) found.push_back(state->workflow.at(story).link);
        return copyOut(found, links, capacity);
    }
    std::int32_t GetManagedStories(IDataBase* document, UID* stories, std::int32_t capacity) const override {
        const ModelState* state = stateOf(document);
        return state ? copyOut(managedStories(*state), stories, capacity) : 0;
    }
    // An absolute local or network path within the system's longest path.
    bool16 AcceptsLocation(const UIDRef& resource) const override {
        const ModelState* state = stateOf(resource.database);
        const LinkRecord* link = state ? storyLinkRecord(*state, resource.uid) : nullptr;
        if (!link) return false;
        const std::wstring path = storyFileOf(*link);
        // "C:\a.txt" and "C:/a.txt" pass, while "C:a.txt" fails because it depends on the drive's
        // current folder. A share needs two leading backslashes and at least one more character.
        const bool drive = path.size() > 2 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/');
        const bool share = path.size() > 2 && path[0] == L'\\' && path[1] == L'\\';
        // An embedded null would end the path early in a Windows call, which would then reach a
        // different file than the one tested.
        return (drive || share) && path.size() < 32767 && path.find(L'\0') == std::wstring::npos;
    }
};

class StoryWorkflowUtils final : public CTSUnknown<IStoryWorkflowUtils> {
public:
    using CTSUnknown::CTSUnknown;
    // The lock information sits on the story's link and not on the story, so the link is what gets
    // instantiated. The reference passes to the caller, who has to release it.
    ILockInfo* QueryLockInfo(const UIDRef& story) const override {
        const ModelState* state = stateOf(story.database);
        const WorkflowRecord* record = state ? managedRecord(*state, story.uid) : nullptr;
        return record ? static_cast<ILockInfo*>(story.database->Instantiate(record->link, kLockInfoIID))
                      : nullptr;
    }
    // The state comes from the lock file and not from the record. Both numbers are ignored, and a
    // story that is not managed gives 0.
    std::int32_t GetStoryState(const UIDRef& story, std::int32_t, std::int32_t) const override {
        const ModelState* state = stateOf(story.database);
        return state ? currentLockState(*state, story.uid) : 0;
    }
    void StoryChanged(const UIDRef& story, std::int32_t) override {
        const InterfacePtr<IBridgeState> recorded(
            story.database
                ? static_cast<IBridgeState*>(story.database->Instantiate(story.uid, kBridgeStateIID))
                : nullptr);
        // Brings the recorded state level with the lock file, so that the two answers of LockState
        // agree until the lock changes again. On an unmanaged story the state is 0 and SetState
        // does nothing.
        if (recorded) recorded->SetState(GetStoryState(story, 0, 2));
    }
};

class WorkflowManager final : public CTSUnknown<IWorkflowManager> {
public:
    using CTSUnknown::CTSUnknown;
    std::uint32_t ManagerFor(std::uint32_t identifier) const override {
        return identifier == kWorkflowManagerID ? kWorkflowManagerID : 0;
    }
    TSString GetLockUserName() const override { return TSString(currentUserName().c_str()); }
    // The object is made anew for each question: its class carries nothing of
    // the host's, only what the workflow's user-interface plug-in adds to it.
    ITSUnknown* QueryUIObject(ILockInfo* lock) override {
        // Also turns away a link without a managed story, whose manager id is 0.
        if (!lock || lock->GetManagerID() != kWorkflowManagerID) return nullptr;
        return CreateObject(kWorkflowManagerBoss, kBossIID);
    }
};

}  // namespace

// The chain stops at the first failure and returns false, leaving what was registered before it in
// place. Implementations come before the classes that name them, so a new part needs both its
// registerPart and an entry in one of the class lists.
bool registerWorkflowParts() {
    return registerPart<LinkResourceState>(kLinkResourceStateImpl) && registerPart<LockInfo>(kLockInfoImpl) &&
           registerPart<LockState>(kLockStateImpl) && registerPart<LockOwner>(kLockOwnerImpl) &&
           registerPart<LockOwnerNotice>(kLockOwnerNoticeImpl) &&
           registerPart<LockOwnerNoticeRecord>(kLockOwnerNoticeRecordImpl) &&
           registerPart<LockOwnerFlag>(kLockOwnerFlagImpl) && registerPart<BridgeStatus>(kBridgeStatusImpl) &&
           registerPart<BridgeState>(kBridgeStateImpl) &&
           registerPart<DocumentWorkflowFlag>(kDocumentWorkflowFlagImpl) &&
           registerPart<DocumentWorkflowList>(kDocumentWorkflowListImpl) &&
           registerPart<WorkflowUtils>(kWorkflowUtilsImpl) &&
           registerPart<StoryWorkflowUtils>(kStoryWorkflowUtilsImpl) &&
           registerPart<WorkflowManager>(kWorkflowManagerImpl) &&
           defineClass(kStoryLinkBoss, {{kLinkIID, kLinkImpl},
                                        {kLinkResourceStateIID, kLinkResourceStateImpl},
                                        {kLockInfoIID, kLockInfoImpl},
                                        {kLockStateIID, kLockStateImpl},
                                        {kLockOwnerIID, kLockOwnerImpl},
                                        {kLockOwnerNoticeIID, kLockOwnerNoticeImpl},
                                        {ILockOwnerNoticeRecord::kDefaultIID, kLockOwnerNoticeRecordImpl},
                                        {kLockOwnerFlagIID, kLockOwnerFlagImpl}}) &&
           defineClass(kStoryBoss,
                       {{kBridgeStatusIID, kBridgeStatusImpl}, {kBridgeStateIID, kBridgeStateImpl}}) &&
           defineClass(kDocumentBoss, {{kDocumentWorkflowFlagIID, kDocumentWorkflowFlagImpl},
                                       {kDocumentWorkflowListIID, kDocumentWorkflowListImpl}}) &&
           defineClass(kUtilsBoss, {{kWorkflowUtilsIID, kWorkflowUtilsImpl},
                                    {kStoryWorkflowUtilsIID, kStoryWorkflowUtilsImpl}}) &&
           defineClass(kSessionBoss, {{kWorkflowManagerIID, kWorkflowManagerImpl}}) &&
           defineClass(kWorkflowManagerBoss, {});
}

}  // namespace model
