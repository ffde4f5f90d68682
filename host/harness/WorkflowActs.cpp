// The bridge's and other users' acts on managed story files, as the files
// and locks on disk show them (lintel/inspect/WorkflowFiles.h).
#include "harness/WorkflowActs.h"

#include "lintel/CmdUtils.h"
#include "lintel/CommandData.h"
#include "lintel/CreateObject.h"
#include "lintel/ErrorUtils.h"
#include "lintel/HostSignals.h"
#include "lintel/IAssignments.h"
#include "lintel/IDocument.h"
#include "lintel/ILinks.h"
#include "lintel/ISession.h"
#include "lintel/IWorkflow.h"
#include "lintel/InterfacePtr.h"
#include "lintel/inspect/SignalControl.h"
#include "lintel/inspect/WorkflowFiles.h"

namespace harness {
namespace {

namespace files = workflow_files;

// The link that ties a managed story to its file. A null document, a missing utility or an
// unmanaged story gives kInvalidUID, which the callers take as having no story file.
UID linkOf(IDataBase* document, UID story) {
    const InterfacePtr<IWorkflowUtils> workflow(
        static_cast<IWorkflowUtils*>(UtilsBoss::QueryUtils(IWorkflowUtils::kDefaultIID)));
    const InterfacePtr<ILinkUtils> links(
        static_cast<ILinkUtils*>(UtilsBoss::QueryUtils(ILinkUtils::kDefaultIID)));
    if (!document || !workflow || !links || !workflow->IsManaged({document, story})) return kInvalidUID;
    return links->FindLink({document, story});
}

// The name the workflow manager uses for locks, so a lock written here carries the session's own
// user; empty without a manager.
std::wstring userName() {
    const InterfacePtr<IWorkflowManager> manager(GetExecutionContextSession(), kWorkflowManagerIID);
    return manager ? ToWide(manager->GetLockUserName()) : std::wstring();
}

// Read from the document's root object; empty when that has no document interface.
std::wstring documentName(IDataBase* document) {
    const InterfacePtr<IDocument> root(
        static_cast<IDocument*>(document->Instantiate(kRootUID, kDocumentIID)));
    return root ? ToWide(root->GetName()) : std::wstring();
}

// Where a file the bridge took away waits to come back, write time and all.
std::wstring setAside(const std::wstring& path) { return path + L".gone"; }

std::wstring orDefault(const std::wstring& value, const wchar_t* fallback) {
    return value.empty() ? std::wstring(fallback) : value;
}

// Makes a command with the document as target and one item in its list, not yet processed, so the
// caller can still fill in its data. Null when the class cannot be made.
InterfacePtr<ICommand> assignmentCommand(IDataBase* document, ClassID commandClass, UID item) {
    InterfacePtr<ICommand> command(CmdUtils::CreateCommand(commandClass));
    if (command) {
        command->SetTarget(document);
        command->SetItemList(&item, 1);
    }
    return command;
}

// The document's first assignment, made when it has none; kInvalidUID when
// none can be had.
UID assignmentOf(IDataBase* document) {
    const InterfacePtr<IAssignmentData> assignments(
        static_cast<IAssignmentData*>(document->Instantiate(kRootUID, kAssignmentDataIID)));
    if (!assignments) return kInvalidUID;
    if (assignments->GetAssignmentCount() > 0) return assignments->GetNthAssignment(0);
    // With no assignment to name yet, the new one is made on the document's root.
    const auto command = assignmentCommand(document, kNewAssignmentCmdBoss, kRootUID);
    const InterfacePtr<IStringData> name(command.get(), kStringDataIID);
    const InterfacePtr<IUIDData> made(command.get(), kUIDDataIID);
    if (!name || !made) return kInvalidUID;
    name->Set(TSString(L"Assignment"));
    // The new UID is read from the command's own data, and only after it succeeded.
    return CmdUtils::ProcessCommand(command.get()) == kSuccess ? made->Get().uid : kInvalidUID;
}

// Puts the story into the document's assignment; the command that did it, or
// null (and nothing changed) when it was refused.
InterfacePtr<ICommand> markAssignment(IDataBase* document, UID story) {
    const InterfacePtr<IAssignmentUtils> utils(
        static_cast<IAssignmentUtils*>(UtilsBoss::QueryUtils(kAssignmentUtilsIID)));
    if (!utils) return {};
    const UID assignment = assignmentOf(document);
    if (assignment == kInvalidUID) return {};
    auto command = assignmentCommand(document, kAddToAssignmentCmdBoss, assignment);
    const InterfacePtr<IUIDListData> stories(command.get(), kUIDListDataIID);
    if (!stories) return {};
    stories->Set(document, &story, 1);
    // Success alone is not enough: the story's assignment is read back and must be the one asked
    // for.
    if (CmdUtils::ProcessCommand(command.get()) != kSuccess ||
        utils->GetStoryAssignment({document, story}) != assignment) {
        // Clears the error a refused command may have left, so that later commands and checks do
        // not meet it.
        TSSetGlobalErrorCode(kSuccess);
        return {};
    }
    return command;
}

}  // namespace

// Goes from story to link to the file the link names; empty when either step finds nothing.
std::wstring StoryFilePath(IDataBase* document, UID story) {
    const UID link = linkOf(document, story);
    if (link == kInvalidUID) return {};
    const InterfacePtr<ILink> found(static_cast<ILink*>(document->Instantiate(link, kLinkIID)));
    return found ? ToWide(found->GetFile()) : std::wstring();
}

// Carries out one act on the story's file or lock, then raises the matching host signal if the act
// succeeded and has one. False when the story has no link or path, or when the act itself failed.
bool ActOnStory(IDataBase* document, UID story, WorkflowAct act, const LockHolder& holder) {
    const UID link = linkOf(document, story);
    const std::wstring path = StoryFilePath(document, story);
    if (link == kInvalidUID || path.empty()) return false;
    files::Lock lock;
    // The default for a lock held by this application; the cases below replace it where the holder
    // must be another.
    lock.application = orDefault(holder.application, files::kHostApplication);
    // Left at its default by acts that happen outside this host, such as another user's check-out
    // or a touched file: the disk changes but no responder is told.
    ServiceID signal;
    // Declared outside the switch because the signal after it still needs the command alive.
    InterfacePtr<ICommand> command;
    bool done = false;
    switch (act) {
    case WorkflowAct::CheckOutHere:
        lock.user = userName();
        // A check-out here is always this host's own, so any application given in the holder is
        // overridden.
        lock.application = files::kHostApplication;
        lock.document = documentName(document);
        done = files::writeLock(path, lock);
        signal = kLinksUpdatedSignal;
        break;
    case WorkflowAct::CheckOutElsewhere:
        // Same user as a check-out here, but the lock names a different document.
        lock.user = userName();
        lock.document = orDefault(holder.document, L"Elsewhere.bvnd");
        done = files::writeLock(path, lock);
        break;
    case WorkflowAct::CheckOutByOther:
        lock.user = orDefault(holder.user, L"Robin");
        // Applies the fallback to the holder's own value, not to the lock's, which already has the
        // host's name and would never be empty.
        lock.application = orDefault(holder.application, L"Scrivlet");
        lock.document = orDefault(holder.document, L"Elsewhere.bvnd");
        done = files::writeLock(path, lock);
        break;
    case WorkflowAct::CheckIn:
        done = files::removeLock(path);
        signal = kLinksUpdatedSignal;
        break;
    case WorkflowAct::DeleteStoryFile:
        // The file is renamed rather than deleted so that RestoreStoryFile can bring it back. A
        // copy set aside earlier is replaced, so repeating the act works.
        done = files::fileExists(path) &&
               MoveFileExW(path.c_str(), setAside(path).c_str(), MOVEFILE_REPLACE_EXISTING);
        break;
    case WorkflowAct::RestoreStoryFile:
        // Without the replace flag the move fails if a file already stands at the path, so a
        // restore never overwrites a newer story file.
        done = files::fileExists(setAside(path)) && MoveFileExW(setAside(path).c_str(), path.c_str(), 0);
        signal = kLinksRestoredSignal;
        break;
    case WorkflowAct::TouchStoryFile:
        done = files::touchFile(path);
        break;
    case WorkflowAct::MarkAssignment:
        command = markAssignment(document, story);
        // A null command means the assignment was refused, and then no signal is raised either.
        done = static_cast<bool>(command);
        signal = kWorkflowCommandSignal;
        break;
    }
    // Acts of this host tell the responders of the link's signal, as the bridge's commands do.
    if (done && signal != ServiceID()) {
        // The link signals name the link; the workflow command signal carries its command only.
        const std::uint32_t uids[] = {link.Get()};
        // For example, a check-in passes one UID, the link's, while MarkAssignment passes a count
        // of 0 and the array is not to be read.
        const std::int32_t count = signal == kWorkflowCommandSignal ? 0 : 1;
        // The command is null for the link signals; only MarkAssignment has set one.
        LintelRaiseHostSignal(signal.Get(), command.get(), document, uids, count);
    }
    return done;
}

}  // namespace harness
