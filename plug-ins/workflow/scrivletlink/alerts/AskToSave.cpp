/*
 * Finds the workflow manager's save alert through the document's first managed story, fills in its
 * data, runs it and reads the answer back. Each step needs the one before, and a missing object
 * along the way ends in 0, so a caller cannot tell "nothing to ask" from an alert that failed.
 */
#include "AskToSave.h"

#include "WorkflowLookups.h"

#include "lintel/CommandData.h"
#include "lintel/IDocument.h"
#include "lintel/ISession.h"
#include "lintel/IWorkflowUI.h"

namespace scrivletlink {
namespace {

// The save alert of the workflow manager that handles the document's first
// managed story; null when there is none.
InterfacePtr<IAMUIService> saveAlertFor(const UIDRef& story) {
    const auto storyUtils = queryUtils<IStoryWorkflowUtils>();
    const InterfacePtr<ILockInfo> lock(storyUtils ? storyUtils->QueryLockInfo(story) : nullptr);
    const InterfacePtr<IWorkflowManager> manager(GetExecutionContextSession(), UseDefaultIID());
    // The lock information leads to the UI object, so a story without it gets no alert.
    if (!lock || !manager) return {};
    const InterfacePtr<ITSUnknown> uiObject(manager->QueryUIObject(lock.get()));
    const InterfacePtr<IAMUIServiceProvider> provider(uiObject, UseDefaultIID());
    return InterfacePtr<IAMUIService>(provider ? provider->CreateService(kSaveAlertServiceID) : nullptr);
}

}  // namespace

std::int32_t askToSaveStories(IDataBase* database, UID document, bool cancelAllowed) {
    const auto documentObject = instantiate<IDocument>(database, document);
    const auto stories = instantiate<IDocumentWorkflowList>(database, document);
    if (!documentObject || !stories || stories->Length() == 0) return 0;
    const InterfacePtr<IAMUIService> service = saveAlertFor({database, stories->At(0)});
    if (!service) return 0;
    // The cancel flag and the document's name have to be in place before Run shows the alert.
    if (const InterfacePtr<IBoolData> cancel(service, kSaveAlertCancelIID); cancel)
        cancel->Set(cancelAllowed ? kTrue : kFalse);
    const InterfacePtr<IKeyedData> data(service, kSaveAlertNameKeyIID);
    if (data) data->SetString(kSaveAlertNameKey, documentObject->GetName());
    std::int32_t answer = 0;
    // A nonzero result of Run or a missing answer key counts as no answer.
    if (service->Run(database) != 0 || !data || !data->GetInt(kSaveAlertAnswerKey, &answer)) return 0;
    return answer;
}

}  // namespace scrivletlink
