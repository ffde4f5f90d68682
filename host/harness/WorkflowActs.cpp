// The bridge's and other users' acts on managed story files, as the files
// and locks on disk show them (lintel/inspect/WorkflowFiles.h).
#include "harness/WorkflowActs.h"

#include "lintel/CreateObject.h"
#include "lintel/HostSignals.h"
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

std::wstring wide(const TSString& text) {
    return std::wstring(text.GrabTString(), static_cast<std::size_t>(text.UnitLength()));
}

UID linkOf(IDataBase* document, UID story) {
    const InterfacePtr<IWorkflowUtils> workflow(
        static_cast<IWorkflowUtils*>(UtilsBoss::QueryUtils(IWorkflowUtils::kDefaultIID)));
    const InterfacePtr<ILinkUtils> links(
        static_cast<ILinkUtils*>(UtilsBoss::QueryUtils(ILinkUtils::kDefaultIID)));
    if (!document || !workflow || !links || !workflow->IsManaged({document, story})) return kInvalidUID;
    return links->FindLink({document, story});
}

std::wstring userName() {
    const InterfacePtr<IWorkflowManager> manager(GetExecutionContextSession(), kWorkflowManagerIID);
    return manager ? wide(manager->GetLockUserName()) : std::wstring();
}

std::wstring documentName(IDataBase* document) {
    const InterfacePtr<IDocument> root(
        static_cast<IDocument*>(document->Instantiate(kRootUID, kDocumentIID)));
    return root ? wide(root->GetName()) : std::wstring();
}

// Where a file the bridge took away waits to come back, write time and all.
std::wstring setAside(const std::wstring& path) { return path + L".gone"; }

std::wstring orDefault(const std::wstring& value, const wchar_t* fallback) {
    return value.empty() ? std::wstring(fallback) : value;
}

}  // namespace

std::wstring StoryFilePath(IDataBase* document, UID story) {
    const UID link = linkOf(document, story);
    if (link == kInvalidUID) return {};
    const InterfacePtr<ILink> found(static_cast<ILink*>(document->Instantiate(link, kLinkIID)));
    return found ? wide(found->GetFile()) : std::wstring();
}

bool ActOnStory(IDataBase* document, UID story, WorkflowAct act, const LockHolder& holder) {
    const UID link = linkOf(document, story);
    const std::wstring path = StoryFilePath(document, story);
    if (link == kInvalidUID || path.empty()) return false;
    files::Lock lock;
    lock.application = orDefault(holder.application, files::kHostApplication);
    ServiceID signal;
    bool done = false;
    switch (act) {
    case WorkflowAct::CheckOutHere:
        lock.user = userName();
        lock.application = files::kHostApplication;
        lock.document = documentName(document);
        done = files::writeLock(path, lock);
        signal = kLinksUpdatedSignal;
        break;
    case WorkflowAct::CheckOutElsewhere:
        lock.user = userName();
        lock.document = orDefault(holder.document, L"Elsewhere.bvnd");
        done = files::writeLock(path, lock);
        break;
    case WorkflowAct::CheckOutByOther:
        lock.user = orDefault(holder.user, L"Robin");
        lock.application = orDefault(holder.application, L"Scrivlet");
        lock.document = orDefault(holder.document, L"Elsewhere.bvnd");
        done = files::writeLock(path, lock);
        break;
    case WorkflowAct::CheckIn:
        done = files::removeLock(path);
        signal = kLinksUpdatedSignal;
        break;
    case WorkflowAct::DeleteStoryFile:
        done = files::fileExists(path) &&
               MoveFileExW(path.c_str(), setAside(path).c_str(), MOVEFILE_REPLACE_EXISTING);
        break;
    case WorkflowAct::RestoreStoryFile:
        done = files::fileExists(setAside(path)) && MoveFileExW(setAside(path).c_str(), path.c_str(), 0);
        signal = kLinksRestoredSignal;
        break;
    case WorkflowAct::TouchStoryFile:
        done = files::touchFile(path);
        break;
    }
    // Acts of this host tell the responders of the link's signal, as the bridge's commands do.
    if (done && signal != ServiceID()) {
        const std::uint32_t uids[] = {link.Get()};
        LintelRaiseHostSignal(signal.Get(), nullptr, document, uids, 1);
    }
    return done;
}

}  // namespace harness
