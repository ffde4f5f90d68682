// The adornment updater: a responder to the host's link and workflow signals
// and to the plug-in's own two, which keeps the lock adornment on exactly the
// page items of managed stories' frames.
#include "AdornmentUpdatePass.h"
#include "ScrivletIds.h"
#include "SignalRaising.h"
#include "WorkflowLookups.h"
#include "WorkflowSchedule.h"

#include "lintel/CTSUnknown.h"
#include "lintel/CommandData.h"
#include "lintel/IDocumentList.h"
#include "lintel/ISession.h"
#include "lintel/ISignalMgr.h"
#include "lintel/ITextModel.h"
#include "shell/RegisterImplementation.h"

#include <algorithm>

using namespace scrivletlink;

namespace {

// UIDs have meaning only together with their database, so the two travel as a pair. The default,
// null and empty, makes updateAdornments return at once.
struct Listed {
    IDataBase* database = nullptr;
    std::vector<UID> uids;
};

// data names which of the signal's lists to read, the link list or the plug-in's own UID list.
// Invalid UIDs are dropped, so callers need not test for them.
Listed listedIn(ISignalMgr* signal, TSIID data) {
    Listed listed;
    InterfacePtr<IUIDListData> list(signal, data);
    if (!list) return listed;
    listed.database = list->GetDataBase();
    for (std::int32_t i = 0; i < list->Length(); ++i)
        if (list->At(i) != kInvalidUID) listed.uids.push_back(list->At(i));
    return listed;
}

// The managed stories that the listed links place.
std::vector<UID> managedStoriesOfLinks(const Listed& links) {
    std::vector<UID> stories;
    for (UID link : links.uids) {
        const auto object = instantiate<ILink>(links.database, link);
        if (!object) continue;
        const UID story = object->GetObjectUID();
        // Several links may place one story; the search keeps the first, and the order of the
        // links is preserved.
        if (isManaged(UIDRef{links.database, story}) && std::find(stories.begin(), stories.end(), story) == stories.end())
            stories.push_back(story);
    }
    return stories;
}

// Runs one pass per document, since updateAdornments works on a single database. It always adds
// and does not redraw.
void updateOpenDocuments() {
    InterfacePtr<IDocumentList> documents(GetExecutionContextSession(), UseDefaultIID());
    if (!documents) return;
    for (std::int32_t i = 0; i < documents->GetDocumentCount(); ++i) {
        InterfacePtr<IDocument> document(documents->QueryNthDocument(i));
        IDataBase* database = document ? GetDataBase(document.get()) : nullptr;
        updateAdornments(database, managedStories(database), PassMode::Add, false);
    }
}

// Without class data the signal cannot be sorted, and nothing is done.
void updateFromLayoutSignal(ISignalMgr* signal) {
    InterfacePtr<IClassIDData> change(signal, kSignalClassIDDataIID);
    if (!change) return;
    const Listed listed = listedIn(signal, kSignalUIDListIID);
    switch (layoutSignalWorkFor(change->Get().Get())) {
    case LayoutSignalWork::StoriesOfItems: {
        std::vector<UID> stories;
        // The list holds page items here, while a pass wants stories. Items that are not text
        // frames are skipped, and two frames of one story yield that story once.
        for (UID item : listed.uids) {
            const auto check = instantiate<ITextFrameCheck>(listed.database, item);
            if (!check) continue;
            const UID story = check->GetStoryUID();
            // A frame of a story the workflow does not manage shows no status.
            if (story != kInvalidUID && isManaged(UIDRef{listed.database, story}) &&
                std::find(stories.begin(), stories.end(), story) == stories.end())
                stories.push_back(story);
        }
        updateAdornments(listed.database, stories, PassMode::Add, false);
        break;
    }
    case LayoutSignalWork::ItemsRedrawn:
        updateAdornments(listed.database, listed.uids, PassMode::Add, true);
        break;
    case LayoutSignalWork::Ignore:
        break;
    }
}

}  // namespace

// Keeps no state between signals. Respond first turns away signals it must not act on, then lets
// the service ID choose where the stories come from and whether the pass adds or removes. All
// branches that do work end in updateAdornments, which leaves the global error code at success
// after a pass.
class SVBridgeAdornmentUpdater final : public CTSUnknown<IResponder> {
public:
    using CTSUnknown::CTSUnknown;

    void Respond(ISignalMgr* signal) override {
        if (!signal) return;
        // A boss without the flag counts as enabled; only a flag that is present and false
        // switches the updater off.
        if (InterfacePtr<IBoolData> enabled(this, kYesNoFlagIID); enabled && !enabled->Get()) return;
        InterfacePtr<ICommand> command(signal->QueryCommand());
        // A command that is not done ends the response, but a signal that carries no command at
        // all goes on.
        if (command && !commandDone(command.get())) return;
        switch (updateWorkFor(signal->GetServiceID().Get())) {
        case UpdateWork::AddLinkedStories:
        case UpdateWork::RemoveLinkedStories: {
            const Listed links = listedIn(signal, kLinkListDataIID);
            // Both cases share this body, so the service ID is asked again to tell adding from
            // removing.
            const PassMode mode = updateWorkFor(signal->GetServiceID().Get()) == UpdateWork::AddLinkedStories
                                      ? PassMode::Add
                                      : PassMode::Remove;
            updateAdornments(links.database, managedStoriesOfLinks(links), mode, false);
            break;
        }
        case UpdateWork::AllDocumentsWhenDone:
            // The gate above also lets signals without a command through. This work needs one, and
            // a command that gets this far is done.
            if (command) updateOpenDocuments();
            break;
        case UpdateWork::AllDocuments:
            updateOpenDocuments();
            break;
        case UpdateWork::NamedDocument: {
            InterfacePtr<IDocumentSignalData> data(signal, UseDefaultIID());
            // Missing signal data leaves the database null, and updateAdornments then returns
            // without work.
            IDataBase* document = data ? data->GetDocument() : nullptr;
            updateAdornments(document, managedStories(document), PassMode::Add, false);
            break;
        }
        case UpdateWork::LayoutSignal:
            updateFromLayoutSignal(signal);
            break;
        case UpdateWork::StoryLockSignal: {
            const Listed stories = listedIn(signal, kSignalUIDListIID);
            // The UIDs are taken as stories just as listed, with no test whether they are managed.
            // Redraw is on because an item that already has the adornment gets no add command, so
            // nothing else here would refresh its icon.
            updateAdornments(stories.database, stories.uids, PassMode::Add, true);
            break;
        }
        case UpdateWork::None:
            break;
        }
    }
};

REGISTER_IMPLEMENTATION(SVBridgeAdornmentUpdater, 0x18F0E, false);
