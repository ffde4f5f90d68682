/*
 * Runs the bridge's operations on a managed story by moving text between the story and its file
 * and by writing or removing the file's lock. bridgeApply asks bridgeCanApply first, lets
 * findManaged gather the store, link and file path into a ManagedStory, and hands that to the
 * helper for the operation. The helpers do the file work and answer true or false. After a
 * success, recordAndTell records the lock state and raises the links signal; a refused or failed
 * operation skips that step.
 */
#include "BridgeOperations.h"

#include "BridgeStoryFiles.h"
#include "ModelPart.h"
#include "StoryTextCommand.h"
#include "WorkflowModel.h"
#include "lintel/CreateObject.h"
#include "lintel/ErrorUtils.h"
#include "lintel/HostSignals.h"
#include "lintel/IWorkflow.h"
#include "lintel/inspect/SignalControl.h"
#include "lintel/inspect/WorkflowFiles.h"

namespace model {
namespace {

namespace files = workflow_files;

// A managed story's file and what the model holds of it.
struct ManagedStory {
    IDataBase* database = nullptr;
    DocumentStore* store = nullptr;
    UID story, link;
    std::wstring file;
};

// Fails for a story without a store, a workflow record, a link record or a file name, so the
// helpers below use the store and the record without testing them again.
bool findManaged(const UIDRef& story, ManagedStory& found) {
    DocumentStore* store = storeOf(story.database);
    const WorkflowRecord* record = store ? managedRecord(store->state(), story.uid) : nullptr;
    const LinkRecord* link = record ? storyLinkRecord(store->state(), record->link) : nullptr;
    if (!link) return false;
    found = {story.database, store, story.uid, record->link, storyFileOf(*link)};
    return !found.file.empty();
}

// The lock this user holds here: the one the workflow reads as being edited here.
files::Lock lockHere(const ManagedStory& managed) {
    files::Lock lock;
    lock.present = true;
    lock.user = currentUserName();
    lock.application = files::kHostApplication;
    lock.document = files::wideOf(managed.store->state().name);
    return lock;
}

// The lock state as the model records lock states, and the link's responders told.
void recordAndTell(const ManagedStory& managed) {
    const InterfacePtr<IStoryWorkflowUtils> workflow(
        static_cast<IStoryWorkflowUtils*>(UtilsBoss::QueryUtils(kStoryWorkflowUtilsIID)));
    if (workflow) workflow->StoryChanged({managed.database, managed.story}, 0);
    const std::uint32_t links[] = {managed.link.Get()};
    LintelRaiseHostSignal(kLinksUpdatedSignal.Get(), nullptr, managed.database, links, 1);
}

// Calls edit() only when the time differs, so an unchanged time leaves the document's state alone.
void recordFileTime(const ManagedStory& managed) {
    const std::uint64_t now = files::writeTimeOf(managed.file);
    if (managedRecord(managed.store->state(), managed.story)->fileTime != now)
        managed.store->edit().workflow[managed.story].fileTime = now;
}

// The file is written before its time is read, since the write itself changes that time. A failed
// write leaves the recorded time as it was.
bool writeStory(const ManagedStory& managed) {
    const StoryRecord* story = managed.store->state().story(managed.story);
    if (!story || !files::writeFile(managed.file, storyFileBytes(story->text))) return false;
    recordFileTime(managed);
    return true;
}

// The story takes its file's text, one step of the document's undo.
bool readStory(const ManagedStory& managed, const std::u16string& text) {
    if (setStoryTextFromFile({managed.database, managed.story}, text, files::writeTimeOf(managed.file)) == kSuccess)
        return true;
    // The return value carries the failure, so the global error code is cleared rather than left
    // standing for whatever runs next.
    TSSetGlobalErrorCode(kSuccess);
    return false;
}

bool checkOut(const ManagedStory& managed) { return files::writeLock(managed.file, lockHere(managed)); }

// The file is read first, so an unreadable one stops the revert before the lock or the story is
// touched. The text is replaced only once the lock is gone; if the story refuses it, the lock read
// before the removal is written back.
bool revert(const ManagedStory& managed) {
    std::u16string text;
    if (!readStoryFile(managed.file, text)) return false;
    const files::Lock held = files::readLock(managed.file);
    if (!files::removeLock(managed.file)) return false;
    if (readStory(managed, text)) return true;
    files::writeLock(managed.file, held);
    return false;
}

// The text goes out before the lock comes off, so a failed write leaves the story checked out.
bool checkIn(const ManagedStory& managed) { return writeStory(managed) && files::removeLock(managed.file); }

bool update(const ManagedStory& managed) {
    std::u16string text;
    return readStoryFile(managed.file, text) && readStory(managed, text);
}

}  // namespace

bool bridgeCanApply(BridgeOperation operation, const UIDRef& story) {
    ManagedStory managed;
    if (!findManaged(story, managed)) return false;
    const std::int32_t lock = currentLockState(managed.store->state(), managed.story);
    switch (operation) {
    case BridgeOperation::kCheckOut:
        return lock == kLockAvailable && files::fileExists(managed.file);
    case BridgeOperation::kRevert:
    case BridgeOperation::kCheckIn:
    case BridgeOperation::kSaveVersion:
        return lock == kLockEditing;
    case BridgeOperation::kUpdate:
        // A lock held elsewhere does not stop an update, which only reads the file. A story being
        // edited here is refused even when its file has changed, because the file's text would
        // replace the edits.
        return lock != kLockEditing && !storyUpToDate(managed.store->state(), managed.story);
    }
    return false;
}

bool bridgeApply(BridgeOperation operation, const UIDRef& story) {
    ManagedStory managed;
    // findManaged runs a second time because bridgeCanApply does not hand back what it found. A
    // refusal here comes before any file is written.
    if (!bridgeCanApply(operation, story) || !findManaged(story, managed)) return false;
    bool done = false;
    switch (operation) {
    case BridgeOperation::kCheckOut:
        done = checkOut(managed);
        break;
    case BridgeOperation::kRevert:
        done = revert(managed);
        break;
    case BridgeOperation::kCheckIn:
        done = checkIn(managed);
        break;
    case BridgeOperation::kSaveVersion:
        done = writeStory(managed);
        break;
    case BridgeOperation::kUpdate:
        done = update(managed);
        break;
    }
    if (done) recordAndTell(managed);
    return done;
}

}  // namespace model
